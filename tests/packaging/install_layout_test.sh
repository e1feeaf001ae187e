#!/bin/sh
# Installs the build into a staging root as a distribution does (prefix /usr) and checks what lands where:
# the programs, the program folder, the menu entry and its icon, the AppStream metadata, the man pages and
# the Debian copyright and changelog. Runs the freedesktop validators when they are installed.
# Usage: install_layout_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -eu
build=$1 source=$2 version=$3 id=$4
root=$(mktemp -d "${TMPDIR:-/tmp}/deckwright-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
need() { [ -f "$usr/$1" ] || fail "usr/$1 is missing"; }

for program in deckwright deckwright-cli; do
    [ -x "$usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
done
for sample in "$source"/resources/Samples/*; do
    need "share/deckwright/Samples/$(basename "$sample")"
done
for file in HAND-M.CUR drag.ico deckwright.png; do need "share/deckwright/$file"; done

entry=share/applications/$id.desktop
need "$entry"
grep -qx 'Exec=deckwright %F' "$usr/$entry" || fail "the entry does not start deckwright with its files"
grep -qx "Icon=$id" "$usr/$entry" || fail "the entry's icon is not $id"
for type in application/vnd.openxmlformats-officedocument.presentationml.presentation \
            application/vnd.ms-powerpoint application/vnd.oasis.opendocument.presentation; do
    grep -q "^MimeType=\(.*;\)\?$type;" "$usr/$entry" || fail "the entry does not open $type"
done
need "share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x$size/apps/$id.png
    need "$icon"
    [ -f "$usr/$icon" ] && { file "$usr/$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size px"; }
done

metainfo=share/metainfo/$id.metainfo.xml
need "$metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$usr/$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$usr/$metainfo" || fail "the metainfo has no release $version"

need share/doc/deckwright/copyright
# The licence, in the form Debian's tools read.
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$usr/share/doc/deckwright/copyright" || fail "the copyright file is not machine-readable"
grep -qx 'License: Expat' "$usr/share/doc/deckwright/copyright" || fail "the copyright file does not say License: Expat"
grep -q '<project_license>MIT</project_license>' "$usr/$metainfo" || fail "the metainfo does not name the MIT licence"
need share/doc/deckwright/changelog.gz
[ -f "$usr/share/doc/deckwright/changelog.gz" ] && { zcat "$usr/share/doc/deckwright/changelog.gz" | head -n 1 |
    grep -q "^deckwright ($version) " || fail "the changelog's latest entry is not $version"; }

# The man pages come from the programs' own --help: every option the program knows is in its page.
for program in deckwright deckwright-cli; do
    page=share/man/man1/$program.1.gz
    need "$page"
    [ -f "$usr/$page" ] || continue
    text=$(zcat "$usr/$page" | sed 's/\\-/-/g')
    for option in $(env -u DISPLAY "$usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        printf '%s\n' "$text" | grep -q -- "$option" || fail "$page does not mention $option"
    done
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/$entry" || fail "desktop-file-validate rejects $entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/$metainfo" || fail "appstreamcli rejects $metainfo"
fi
exit $status
