#!/usr/bin/env bash
# Layers point one way: the engine includes nothing of the game; the rules (match, protocol,
# economy, text, app, sound, the event bus) include no drawing and no screen; only the SDL
# platform folder and the desktop program include SDL.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0

violations() {  # folder, forbidden include pattern, message
  local hits
  hits=$(grep -rnE "^\s*#\s*include\s*[<\"]($2)" "$1" 2>/dev/null || true)
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    status=1
  fi
}

violations src/engine 'match/|protocol/|economy/|text/|app/|ui/|sound/|screens/|platform/|SDL' \
  "the engine layer includes game code or SDL"
for folder in src/match src/protocol src/economy src/text src/app src/sound src/ui/events; do
  [ -d "$folder" ] || continue
  violations "$folder" 'ui/[A-Z]|screens/|platform/|SDL' "$folder includes drawing, widgets or screens"
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
