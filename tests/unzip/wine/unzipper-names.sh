#!/usr/bin/env bash
# The Windows build's zip tool on names Windows does not take as they are
# stored (reserved device names, forbidden characters, trailing dots and
# spaces, a ":" that would name a stream; in a file or a folder part): each
# entry lands under its mended name with its content, with a notice naming
# it. Names from their Unicode Path fields, and names in other code pages
# than GBK (-O 932, -O 866), converted by Windows itself.
#   unzipper-names.sh UNZIPPER.EXE WINE-RUN FIXTURES.PY
set -euo pipefail
unzipper=$1
wine_run=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Each archive, and the files (path: content) it must give.
python3 - "$fixtures" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1].rsplit("/", 1)[0])
import fixtures
want = {}
fixtures.windows_names("names.zip")
want["names"] = {mended: stored for stored, mended in fixtures.WINDOWS_NAMES.items()}
fixtures.names("unicode.zip", "unicode_paths")
want["unicode"] = {"File %d - ö.txt" % n: "%d\n" % n for n in range(1, 5)}
for codepage in fixtures.CODEPAGE_NAMES:
    fixtures.codepage_names("cp%d.zip" % codepage, codepage)
    want["cp%d" % codepage] = {n: n for n in fixtures.CODEPAGE_NAMES[codepage]}
json.dump(want, open("want.json", "w"))
PY

# check KIND OUT: OUT holds exactly the files archive KIND must give.
check() {
  python3 - "$@" <<'PY'
import json, os, sys
kind, out = sys.argv[1:]
want = json.load(open("want.json"))[kind]
got = {}
for folder, _, files in os.walk(out):
    for f in files:
        path = os.path.join(folder, f)
        got[os.path.relpath(path, out)] = open(path, "rb").read().decode()
for k in sorted(set(got) | set(want)):
    if got.get(k) != want.get(k):
        print("  %r: got %r, wanted %r" % (k, got.get(k), want.get(k)))
sys.exit(got != want)
PY
}

status=0
mended=$(python3 -c 'import json; print(sum(k != v for k, v in json.load(open("want.json"))["names"].items()))')
for threads in 1 2; do
  if ! "$wine_run" "$unzipper" extract -T $threads names.zip -d "out-$threads" 2>err.txt; then
    echo "FAIL: names.zip did not extract cleanly on $threads threads"; cat err.txt; status=1
  elif ! check names "out-$threads"; then
    echo "FAIL: names.zip on $threads threads: not every entry under its mended name"; status=1
  elif [ "$(grep -c 'written as' err.txt)" != "$mended" ] || grep -qF 'a.txt:/stream' err.txt ||
       ! grep -qF 'a.txt:stream: written as' err.txt; then
    echo "FAIL: names.zip on $threads threads: not one notice per mended entry, by its stored name"; cat err.txt
    status=1
  else
    echo "ok: names.zip on $threads threads"
  fi
done
for kind in unicode cp932 cp866; do
  codepage=()
  [ "$kind" != unicode ] && codepage=(-O "${kind#cp}")
  if "$wine_run" "$unzipper" extract "${codepage[@]}" "$kind.zip" -d "out-$kind" 2>err.txt &&
     check "$kind" "out-$kind" && [ ! -s err.txt ]; then
    echo "ok: $kind.zip"
  else
    echo "FAIL: $kind.zip"; cat err.txt; status=1
  fi
done
exit $status
