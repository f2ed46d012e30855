#!/usr/bin/env bash
# Layers point one way: the engine includes nothing of the game; the rules (match, protocol,
# economy, text, app, sound, the event bus) include no drawing and no screen; widgets include
# no screen; only the SDL platform folder and the desktop program include SDL; the server
# includes none of the game's headers. Events travel only by the names of ui/events/Events.h.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

report() {  # message, hits
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}

violations() {  # folder, forbidden include pattern, message
  report "$3" "$(grep -rnE "^\s*#\s*include\s*[<\"]($2)" "$1" 2>/dev/null || true)"
}

violations src/engine 'match/|protocol/|economy/|text/|app/|ui/|sound/|screens/|platform/|SDL' \
  "the engine layer includes game code or SDL"
for folder in src/match src/protocol src/economy src/text src/app src/sound src/ui/events; do
  [ -d "$folder" ] || continue
  violations "$folder" 'ui/[A-Z]|screens/|platform/|SDL' "$folder includes drawing, widgets or screens"
done
violations src/ui 'screens/' "src/ui includes a screen (screens are reached through the screen registry)"
for folder in src/ui src/screens; do
  [ -d "$folder" ] || continue
  violations "$folder" 'SDL' "$folder includes SDL"
done
violations server 'engine/|ui/|app/|protocol/|match/|economy/|text/|sound/|screens/|platform/' \
  "the server includes the game's headers (its own are included as \"server/...\")"

# Code files of a folder, without their line comments (a name in a comment is only prose).
code() {  # folder...
  git ls-files -- "$@" | grep -E '\.(cpp|h)$' | grep -v '^src/ui/events/Events\.h$' |
    xargs -r grep -nH '' | sed -E 's#//.*$##'
}

# The untyped string bus belongs to the bus itself and its own tests.
untyped=$(code src tests bench apps fuzz | grep -vE '^(src|tests)/ui/events/' |
  grep -E 'dispatchFN\s*\(|getEventProcessor\s*\(' || true)
report "the string bus is used directly (emit and hear through tavlo2::emit and PerInstanceEvents::on)" "$untyped"

# Every event name of the catalogue, as a quoted literal.
names=$(grep -oE 'Event<[^>]*> k[A-Za-z]+\{"[a-z0-9-]+"\}' src/ui/events/Events.h | grep -oE '"[a-z0-9-]+"' |
  paste -sd'|')
if [ -z "$names" ]; then
  report "no event names found in src/ui/events/Events.h" "(the catalogue's form changed; update this check)"
else
  # The game's own code names an event only through the catalogue.
  report "an event name is written outside src/ui/events/Events.h" \
    "$(code src bench apps fuzz | grep -E "($names)" || true)"
fi
# Tests may expect the names that arrived, but emit and listen only by the catalogue.
report "a test emits or listens by a literal name" \
  "$(code tests | grep -E "\\b(emit|on|off|add|rem|dispatchFN|listenerCount)\\s*(<[^>]*>)?\\(\\s*($names)" || true)"

# Process-wide state lives in engine::ProcessSlot, the only caller of the reset's hooks.
report "process-wide state registers its own reset hook (hold it in an engine::ProcessSlot)" \
  "$(code src tests bench apps | grep -E 'registerResetHook' |
    grep -vE '^src/engine/(ProcessSlot\.h|ProcessReset\.(h|cpp)):' || true)"

[ $status -eq 0 ] && echo "layers: ok"
exit $status
