#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (an
# installation must not depend on where it was made, nor on the build tree),
# and checks what a user and a desktop find there: the programs, the shipped
# data the programs read, the desktop entry, icon, metainfo, manual pages and
# completion.
# Usage: check_install.sh BUILD_DIR WITH_GUI(ON|OFF)
set -euo pipefail
build=$1
with_gui=$2
source_root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/made" > "$work/install.log"
mv "$work/made" "$work/prefix"
prefix=$work/prefix
id=com.brackwell.quandrel

# The layout.
expected=(
  bin/quandrel-cli
  share/quandrel/auto.bin
  share/quandrel/cpi/us_cpi_u_dec_to_dec.csv
  share/quandrel/tax_tables/SOURCES.md
  share/quandrel/tips.txt
  share/quandrel/help/topics.txt
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/quandrel.1.gz
  share/man/man1/quandrel-cli.1.gz
  share/bash-completion/completions/quandrel-cli
  share/doc/quandrel/copyright
  share/doc/quandrel/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
[ "$with_gui" = ON ] && expected+=(bin/quandrel)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# bin/ holds the programs only; the data lives under share/quandrel alone.
extra=$(find "$prefix/bin" -type f ! -name quandrel ! -name quandrel-cli)
[ -z "$extra" ] || fail "bin/ holds more than the programs: $extra"
[ ! -e "$prefix/share/quandrel/bin" ] || fail "share/quandrel/bin"
for page in quandrel quandrel-cli; do
  gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "$page.1.gz is not a gzip file"
done

# The installed runner, started from elsewhere, finds its data beside itself:
# a passenger automobile's first-year limit comes from auto.bin, the price
# index from the CPI table.
cli=$prefix/bin/quandrel-cli
cd /
[ "$("$cli" --version)" = "quandrel-cli $(sed -n 's/.*kProgramVersion = "\(.*\)".*/\1/p' \
  "$source_root/src/core/foundation/program_version.h")" ] || fail "quandrel-cli --version: $("$cli" --version)"
macrs=$("$cli" calc MACRS "Book Value=100000" "Placed Into Service=2024-03-01" \
  "Recovery Period? (Yrs)=5" "Is Asset an Auto=Yes" --csv) || fail "MACRS with auto.bin: $macrs"
grep -qx '2024,12400,87600' <<< "$macrs" || fail "the 2024 automobile limit was not applied: $macrs"
power=$("$cli" calc "Purchasing Power" "Initial Amount=1000" "First Year (yyyy)=2000" \
  "Last Year (yyyy)=2025" --csv) || fail "purchasing power with the CPI table: $power"
grep -q '^Value Equal to Initial Amount:,' <<< "$power" || fail "purchasing power: $power"
# Without auto.bin the runner says so (it did read the file above).
mv "$prefix/share/quandrel/auto.bin" "$work/auto.bin"
if "$cli" calc MACRS "Book Value=100000" "Placed Into Service=2024-03-01" \
  "Recovery Period? (Yrs)=5" "Is Asset an Auto=Yes" > "$work/out" 2>&1; then
  fail "MACRS of an automobile ran without auto.bin"
fi
grep -q "error 311" "$work/out" || fail "no auto.bin: $(cat "$work/out")"
mv "$work/auto.bin" "$prefix/share/quandrel/auto.bin"

if [ "$with_gui" = ON ]; then
  gui_version=$("$prefix/bin/quandrel" --version) || fail "quandrel --version"
  [ "$gui_version" = "$("$cli" --version | sed 's/^quandrel-cli/quandrel/')" ] || fail "quandrel --version: $gui_version"
fi

# What the desktop reads.
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Completion: the commands, then a calculator's title, completed whole.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  complete_line() {
    PATH="$prefix/bin:$PATH" bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1/share/bash-completion/completions/quandrel-cli"
      shift
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
      COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _quandrel_cli quandrel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}"' _ "$prefix" "$@"
  }
  [ "$(complete_line quandrel-cli ba)" = batch ] || fail "completion of batch: $(complete_line quandrel-cli ba)"
  got=$(complete_line quandrel-cli calc Purch)
  [ "$got" = 'Purchasing\ Power\ Calculator' ] || fail "completion of a calculator: $got"
  got=$(complete_line quandrel-cli --locale en_G)
  [ "$got" = en_GB ] || fail "completion of a locale: $got"
else
  echo "bash-completion is not installed: the completion was not tried"
fi
echo "installed layout, data, desktop entry, metainfo and completion: good"
