#!/bin/sh
# Writes the sample presentations of resources/Samples with LibreOffice Impress from the flat-ODP sources
# beside this script: each source is converted to the one format its target name asks for.
# Needs soffice (Debian package libreoffice-impress); the results are committed, so builds do not.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../Samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert() { # source.fodp format target-name
    cp "$here/$1" "$work/deck.fodp"
    (cd "$work" && soffice --headless -env:UserInstallation="file://$work/profile" --convert-to "$2" deck.fodp >/dev/null)
    cp "$work/deck.$2" "$out/$3"
    rm -f "$work/deck.$2"
}
mkdir -p "$out"
convert quarterly-sales.fodp pptx "Presentation1.pptx"
convert lighthouse.fodp ppt "final v2 (3).ppt"
convert garden-birds.fodp odp "Untitled 1.odp"
