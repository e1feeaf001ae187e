#!/bin/sh
# Makes the Debian package of this build into a temporary folder, checks its control fields and contents,
# unpacks it into a temporary root (nothing is installed on the machine) and runs the programs from there.
# Usage: package_test.sh BUILD_DIR VERSION
set -eu
build=$1 version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/deckwright-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/deckwright_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work" >&2; echo "FAIL: no $(basename "$deb")" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = deckwright ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version)"
[ "$(field Section)" = utils ] || fail "section $(field Section)"
field Maintainer | grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' || fail "maintainer '$(field Maintainer)'"
# The run-time libraries come from dpkg-shlibdeps, which names their Debian packages.
depends=$(field Depends)
for library in libqt6widgets6 libqt6core6 libzip4 libpugixml1v5 libc6; do
    printf '%s\n' "$depends" | grep -Eq "(^|, )$library( |,|$)" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "no long description"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
[ -f "$usr/share/doc/deckwright/copyright" ] || fail "no copyright file"
for page in deckwright deckwright-cli; do
    [ -f "$usr/share/man/man1/$page.1.gz" ] || fail "no compressed man page $page.1"
done
file "$usr/bin/deckwright-cli" | grep -q ', stripped' || fail "deckwright-cli is not stripped"

sample=$usr/share/deckwright/Samples/Presentation1.pptx
text=$("$usr/bin/deckwright-cli" --words 3 --print-text "$sample") || fail "the unpacked CLI failed on $sample"
[ -n "$text" ] || fail "the unpacked CLI found no text in $sample"
mkdir "$work/out"
"$usr/bin/deckwright-cli" --words 3 --out "$work/out" "$sample" >/dev/null || fail "the unpacked CLI did not rename"
[ -f "$work/out/$text.pptx" ] || fail "no '$text.pptx' in the output folder: $(ls "$work/out")"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/deckwright" --version)" = "deckwright $version" ] ||
    fail "the unpacked window does not tell its version"
exit $status
