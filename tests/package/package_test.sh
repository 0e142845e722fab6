#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields and its
# files, unpacks it into a staging directory (no root, no dpkg database) and
# runs the staged programs from there.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$work"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = fracbase ] || fail "the package is called $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
[ "$(basename "$deb")" = "fracbase_$(field Version)_$(field Architecture).deb" ] || fail "file name $(basename "$deb")"
# Dependencies as dpkg-shlibdeps computed them from both programs.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks a versioned $library: $depends"
done
! grep -q 'asan\|ubsan' <<<"$depends" || fail "Depends names a sanitizer run-time: $depends"
dpkg-deb --info "$deb" md5sums >/dev/null || fail "the package has no md5sums"
[ "$(field Recommends)" = "qt6-wayland, qt6-translations-l10n, qt6-gtk-platformtheme" ] || fail "Recommends: $(field Recommends)"
# Debian's own checks: no error, no warning (lintian warns against root only).
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"

# Exactly these files, owned by root.
dpkg-deb --contents "$deb" >"$work/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/files"
cat >"$work/expected" <<'LIST'
usr/bin/fracbase
usr/bin/fracbase-cli
usr/share/applications/org.fracbase.fracbase.desktop
usr/share/doc/fracbase/changelog.gz
usr/share/doc/fracbase/copyright
usr/share/icons/hicolor/32x32/apps/org.fracbase.fracbase.png
usr/share/icons/hicolor/scalable/apps/org.fracbase.fracbase.svg
usr/share/locale/ru/LC_MESSAGES/fracbase-cli.mo
usr/share/man/man1/fracbase-cli.1.gz
usr/share/man/man1/fracbase.1.gz
usr/share/metainfo/org.fracbase.fracbase.metainfo.xml
LIST
diff "$work/expected" "$work/files" >&2 || fail "the package holds other files than expected (above)"
! awk '$2 != "root/root"' "$work/contents" | grep -q . || fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents")"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
for program in fracbase fracbase-cli; do
  [ -x "$root/usr/bin/$program" ] || fail "$program is not executable"
  ! readelf -S "$root/usr/bin/$program" | grep -q '\.debug_info' || fail "$program is not stripped"
  ! ldd "$root/usr/bin/$program" | grep 'not found' || fail "$program needs a library that is not installed"
done

# Desktop entry, metainfo and man pages as installed: not a hint from the validators.
desktop="$root/usr/share/applications/org.fracbase.fracbase.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/org.fracbase.fracbase.metainfo.xml" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream")"
# The tree: the metainfo's launchable is the desktop entry beside it.
appstreamcli validate-tree --no-net --strict "$root" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/appstream")"
grep -q '^License: Expat$' "$root/usr/share/doc/fracbase/copyright" || fail "the copyright file names no licence"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/org.fracbase.fracbase.metainfo.xml" ||
  fail "the metainfo names no project licence"
for page in fracbase fracbase-cli; do
  report=$(zcat "$root/usr/share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 -Tutf8 2>&1)
  [ -z "$report" ] || fail "man page $page.1: $report"
done
# Every option that --help names is in the man page.
zcat "$root/usr/share/man/man1/fracbase-cli.1.gz" | sed 's/\\-/-/g; s/\\f[BIR]//g' >"$work/page"
for option in $(LC_ALL=C.UTF-8 "$root/usr/bin/fracbase-cli" --help | grep -oE '(^|[ ,])--?[a-z]+' | tr -d ' ,' | sort -u); do
  grep -q -- "$option" "$work/page" || fail "the man page does not tell of $option"
done

# The staged converter works from the staging directory.
answer=$(LC_ALL=C.UTF-8 "$root/usr/bin/fracbase-cli" -b 2 0.625)
[ "$answer" = "0. 101" ] || fail "staged fracbase-cli -b 2 0.625 gave '$answer'"
status=0
printf '0,1\nabc\n' | LC_ALL=ru_RU.UTF-8 "$root/usr/bin/fracbase-cli" >"$work/answers" || status=$?
[ "$status" -eq 1 ] || fail "staged fracbase-cli exited $status for a refused entry, not 1"
grep -qx '2 сс: 0. 000110011001100110011001101' "$work/answers" || fail "staged fracbase-cli: $(cat "$work/answers")"
grep -qx "16 сс: error: 'abc' is not a valid floating point value." "$work/answers" || fail "no error line: $(cat "$work/answers")"
# Its own texts in Russian from the package's catalogue, the answers as ever.
usage=$(LC_ALL=ru_RU.UTF-8 "$root/usr/bin/fracbase-cli" --help | sed -n 1p)
[ "$usage" = "Использование: fracbase-cli [ПАРАМЕТР]... [ЧИСЛО]..." ] || fail "staged fracbase-cli --help: $usage"
"$root/usr/bin/fracbase-cli" --version >"$work/version"
[ "$(sed -n 1p "$work/version")" = "fracbase-cli $(field Version)" ] || fail "version differs from the package's"
holder=$(sed -n 's/^Copyright: //p' "$root/usr/share/doc/fracbase/copyright" | head -n 1)
[ "$(sed -n 2p "$work/version")" = "Copyright (C) $holder." ] || fail "--version's copyright is not the package's: $(sed -n 2p "$work/version")"

# The staged window comes up and keeps running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/fracbase" >"$work/fracbase.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "staged fracbase ended by itself with status $status: $(cat "$work/fracbase.log")"
echo "package: $(basename "$deb") built, staged and run; Depends: $depends"
