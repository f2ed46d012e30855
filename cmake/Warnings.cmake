add_library(tavlo_warnings INTERFACE)
target_compile_options(tavlo_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${TAVLO_WERROR}>:-Werror>)

if(TAVLO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
