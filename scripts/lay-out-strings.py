#!/usr/bin/env python3
"""Lays out a language's interface texts in the order of the English file.

    scripts/lay-out-strings.py XX [XX ...]

Reads assets/server/strings/XX.txt (any order, comments optional: only "key = text" lines
and "@version" count) and writes it back with, above each text, the English file's note on
where the text is shown and the English text itself, so a translator sees both. Keys the
language lacks are left out (English is served for them); keys English does not have stop
the script.
"""
import pathlib
import sys

FOLDER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "server" / "strings"

NAMES = {
    "AF": "Afrikaans", "AL": "Albanian", "AR": "Arabic", "AZ": "Azerbaijani",
    "BR": "Portuguese (Brazil)", "BU": "Bulgarian", "CA": "Catalan", "CS": "Czech",
    "DA": "Danish", "DE": "German", "ES": "Spanish", "FI": "Finnish", "FR": "French",
    "GR": "Greek", "HE": "Hebrew", "HR": "Croatian", "HU": "Hungarian", "ID": "Indonesian",
    "IT": "Italian", "JA": "Japanese", "KK": "Kazakh", "KO": "Korean", "LT": "Lithuanian",
    "MA": "Malay", "NL": "Dutch", "NO": "Norwegian", "PL": "Polish", "PT": "Portuguese",
    "RO": "Romanian", "RU": "Russian", "SE": "Swedish", "SK": "Slovak", "SL": "Slovenian",
    "SR": "Serbian", "TL": "Tagalog", "TR": "Turkish", "UK": "Ukrainian",
}


def read(path):
    """(version, [(notes, key, text)]) of a text file."""
    version, entries, notes = None, [], []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line:
            notes = []
        elif line.startswith("#"):
            notes.append(line[1:].strip())
        elif line.startswith("@version"):
            version = int(line.split()[1])
            notes = []
        else:
            key, _, text = line.partition("=")
            entries.append((notes, key.strip(), text.strip()))
            notes = []
    return version, entries


def lay_out(language):
    _, english = read(FOLDER / "EN.txt")
    version, own = read(FOLDER / f"{language}.txt")
    texts = {key: text for _, key, text in own}
    unknown = sorted(set(texts) - {key for _, key, _ in english})
    if unknown:
        sys.exit(f"{language}: keys English does not have: {' '.join(unknown)}")
    lines = [
        f"# tavlo interface texts: {NAMES[language]} ({language}).",
        "# One text a line, \"key = text\"; the English file EN.txt is the reference, and a key",
        "# left out here is shown in English. Above each text: where it is shown, and the English.",
        "# Keep every %@ (the game puts a number or a word there), as many as the English has.",
        "# Raise the version when you change a text, so that players fetch the texts again.",
        f"@version {version or 1}",
    ]
    for notes, key, english_text in english:
        if key not in texts:
            continue
        lines.append("")
        lines.extend(f"# {note}" for note in notes if not note.startswith("EN:"))
        lines.append(f"# EN: {english_text}")
        lines.append(f"{key} = {texts[key]}")
    (FOLDER / f"{language}.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    for name in sys.argv[1:]:
        lay_out(name.upper())
