#!/usr/bin/env bash
# Builds the Debian package and checks it as a player gets it: the desktop entry, icon and manual
# are in it, the manual names every option the program lists, its libraries are declared, nothing
# in it looks for libraries in the build tree, and the program unpacked into a temporary folder
# flies a short battle when started from another folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fail() { echo "check-package: $*" >&2; exit 1; }

deb="$(bash "$here/package.sh" | tail -n 1)"
contents="$(dpkg-deb -c "$deb")"
echo "$contents"
for file in usr/games/corvex usr/share/applications/corvex.desktop usr/share/man/man6/corvex.6.gz \
            usr/share/icons/hicolor/scalable/apps/corvex.svg usr/lib/games/corvex/libskyhost.so \
            usr/lib/games/corvex/modules/Corvex.so usr/lib/games/corvex/plugins/NR23.so \
            usr/share/games/corvex/data/scenarios/skirmish.scn; do
  grep -qE " \./$file( ->|$)" <<<"$contents" || fail "$deb holds no $file"
done

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for library in libsdl2 libenet libfmt libasound2 libgl1 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "$deb does not depend on $library"
done

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
program="$root/unpacked/usr/games/corvex"

# A RUNPATH into the build tree would let the unpacked program run here and nowhere else.
while IFS= read -r -d '' elf; do
  runpath="$(readelf -d "$elf" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p')"
  [[ -z "$runpath" || "$runpath" == '$ORIGIN' || "$runpath" == '$ORIGIN/..' ]] ||
    fail "${elf#"$root"/unpacked} has the RUNPATH '$runpath'"
done < <(find "$root/unpacked/usr/lib" -type f -print0)

listed="$(timeout 30 "$program" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)"
grep -qx -- --headless <<<"$listed" || fail "corvex --help lists no options"
documented="$(zcat "$root/unpacked/usr/share/man/man6/corvex.6.gz" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]+' | sort -u)"
undocumented="$(comm -23 <(echo "$listed") <(echo "$documented"))"
[ -z "$undocumented" ] || fail "corvex.6 does not document" $undocumented

mkdir "$root/elsewhere"
status=0
output="$(cd "$root/elsewhere" &&
          XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/share" \
          timeout -k 5 120 "$program" --headless -t 5 --no-save 2>&1)" || status=$?
echo "$output"
[ "$status" -eq 0 ] || fail "the unpacked program exited with $status"
grep -q "ran 5.00 s of simulated time" <<<"$output" || fail "the unpacked program did not fly 5 s"
echo "check-package: $deb is whole and its program runs unpacked"
