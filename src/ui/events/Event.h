#pragma once

#include <string_view>
#include <type_traits>

namespace tavlo2 {

struct ev;

// A named event and the one type its argument has (void: none). Only the catalogue `ev`
// (ui/events/Events.h) makes them, so a name outside it cannot be emitted or heard.
template <class Arg>
class Event {
 public:
  using Argument = Arg;
  constexpr std::string_view name() const { return name_; }

 private:
  friend struct ev;
  constexpr explicit Event(std::string_view name) : name_(name) {}
  std::string_view name_;
};

namespace detail {
// What an emit may hand to an event of type Arg: anything that converts to it implicitly,
// except a fraction cut to an integer and a null pointer turned into a non-pointer.
template <class Arg, class T>
concept Carries = std::is_convertible_v<T, Arg> &&
    !(std::is_floating_point_v<std::remove_cvref_t<T>> &&
      std::is_integral_v<Arg>)&&!(std::is_null_pointer_v<std::remove_cvref_t<T>> && !std::is_pointer_v<Arg>);
}  // namespace detail

}  // namespace tavlo2
