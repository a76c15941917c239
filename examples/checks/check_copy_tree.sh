#!/usr/bin/env bash
# After copy_tree: the backup equals the source as it was (the trashed file
# included), and the trash holds the file with its record.
set -euo pipefail
cd "$1"
[ -f backup/old-results.csv ] || { echo "backup lacks old-results.csv" >&2; exit 1; }
cp backup/old-results.csv data/old-results.csv
diff -r data backup
cmp data/notes.txt notes-copy.txt
trash=.local/share/Trash
cmp "$trash/files/old-results.csv" backup/old-results.csv
grep -q '^Path=.*/data/old-results.csv$' "$trash/info/old-results.csv.trashinfo"
