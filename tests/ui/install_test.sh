#!/usr/bin/env bash
# cmake --install into a scratch prefix: the program, the command-line
# converter, the desktop entry, both icons, the metainfo and the man pages
# land in their XDG and FHS places, and the converter's catalogue where it
# finds it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for file in bin/fracbase bin/fracbase-cli; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
desktop="$prefix/share/applications/org.fracbase.fracbase.desktop"
png="$prefix/share/icons/hicolor/32x32/apps/org.fracbase.fracbase.png"
svg="$prefix/share/icons/hicolor/scalable/apps/org.fracbase.fracbase.svg"
metainfo="$prefix/share/metainfo/org.fracbase.fracbase.metainfo.xml"
man="$prefix/share/man/man1"
for file in "$desktop" "$png" "$svg" "$metainfo" "$man/fracbase.1.gz" "$man/fracbase-cli.1.gz"; do
  [ -s "$file" ] || fail "${file#"$prefix"/} is missing"
done

desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=fracbase' "$desktop" || fail "the desktop entry does not start fracbase"
grep -qx 'Icon=org.fracbase.fracbase' "$desktop" || fail "the desktop entry names another icon"

# The 32 x 32 icon has a palette of at most 16 colours: PNG colour type 3 and
# a PLTE chunk of at most 48 bytes.
header=$(od -An -tx1 -j16 -N10 "$png" | tr -d ' \n')
[ "${header:0:16}" = 0000002000000020 ] || fail "the icon is not 32 x 32"
[ "${header:18:2}" = 03 ] || fail "the icon has no palette"
at=$(grep -obUa PLTE "$png" | head -1 | cut -d: -f1)
[ -n "$at" ] || fail "the icon has no palette chunk"
length=$(od -An -tu1 -j$((at - 4)) -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
[ "$length" -le 48 ] || fail "the icon has more than 16 colours"
grep -q '<svg' "$svg" || fail "the scalable icon is no SVG"

# The converter finds its catalogue beside itself, in this prefix and not the
# one it was built for.
catalogue="$prefix/share/locale/ru/LC_MESSAGES/fracbase-cli.mo"
[ -s "$catalogue" ] || fail "${catalogue#"$prefix"/} is missing"
usage=$(LC_ALL=ru_RU.UTF-8 "$prefix/bin/fracbase-cli" --help | sed -n 1p)
[ "$usage" = "Использование: fracbase-cli [ПАРАМЕТР]... [ЧИСЛО]..." ] || fail "installed fracbase-cli --help: $usage"
echo "install layout: passed"
