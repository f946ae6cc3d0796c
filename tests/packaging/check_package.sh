#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks what an installer gets:
# the files and where they land, the declared dependencies, the maintainer
# scripts, the desktop entry, the icons, and that the packaged program starts.
# Usage: check_package.sh <build dir> <scratch dir>
set -uo pipefail

build_dir=$1
work=$2

program_dir=./opt/tavro
icon_sizes=(16 24 32 48 64 128 256)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb in $work, found: ${debs[*]}"
  exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Contents: "<mode> <path>" for every entry of the data archive.
listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }')
root=$work/root
dpkg-deb -x "$deb" "$root"

entry_mode() {
  awk -v path="$1" '$2 == path { print $1 }' <<<"$listing"
}

# Entries an installation needs: path, then the mode it must have.
required_entries=(
  "$program_dir/tavro_conf"               "-rwxr-xr-x"
  "$program_dir/ini/"                     "drwxr-xr-x"
  "./usr/share/applications/tavro-config.desktop" "-rw-r--r--"
  "./usr/share/icons/hicolor/scalable/apps/tavro-config.svg" "-rw-r--r--"
  "./usr/bin/tavro_conf"                  "lrwxrwxrwx"
  "./usr/share/man/man1/tavro_conf.1.gz"  "-rw-r--r--"
  "./usr/share/bash-completion/completions/tavro_conf" "-rw-r--r--"
)
for size in "${icon_sizes[@]}"; do
  required_entries+=("./usr/share/icons/hicolor/${size}x${size}/apps/tavro-config.png" "-rw-r--r--")
done
for ((i = 0; i < ${#required_entries[@]}; i += 2)); do
  path=${required_entries[i]}
  want=${required_entries[i + 1]}
  got=$(entry_mode "$path")
  if [ -z "$got" ]; then
    fail "missing from the package: $path"
  elif [ "$got" != "$want" ]; then
    fail "$path has mode $got, expected $want"
  fi
done

# The ini folder is shipped empty: com.ini belongs to the installation, not to
# the package, so upgrading or removing the package never replaces it.
shipped_in_ini=$(awk -v dir="$program_dir/ini/" 'index($2, dir) == 1 && $2 != dir { print $2 }' <<<"$listing")
[ -z "$shipped_in_ini" ] || fail "the ini folder is not empty in the package: $shipped_in_ini"

# Nothing lands outside the program's folder except its desktop entry, icons, the link
# that puts the command line on the PATH, its manual page and its bash completion;
# directories above those are shared with the system.
owned_file_pattern='^(\./opt/tavro/.*|\./usr/share/applications/tavro-config\.desktop|\./usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/tavro-config\.png|\./usr/share/icons/hicolor/scalable/apps/tavro-config\.svg|\./usr/bin/tavro_conf|\./usr/share/man/man1/tavro_conf\.1\.gz|\./usr/share/bash-completion/completions/tavro_conf)$'
shared_dir_pattern='^\./((opt|usr|usr/bin|usr/share|usr/share/applications|usr/share/icons|usr/share/icons/hicolor|usr/share/icons/hicolor/([0-9]+x[0-9]+|scalable)(/apps)?|usr/share/man|usr/share/man/man1|usr/share/bash-completion|usr/share/bash-completion/completions)/)?$'
while read -r mode path; do
  if [[ $path =~ $owned_file_pattern ]]; then
    continue
  fi
  if [[ $mode == d* && $path =~ $shared_dir_pattern ]]; then
    continue
  fi
  fail "the package puts $path in a place the program does not own"
done <<<"$listing"

# Control fields.
field() {
  dpkg-deb -f "$deb" "$1"
}
# Package names of a relation field, without versions; alternatives count too.
relation_names() {
  tr ',|' '\n\n' <<<"$1" | sed -e 's/(.*)//' -e 's/:any//' -e 's/[[:space:]]//g' | grep -v '^$'
}
[ "$(field Package)" = tavro-config ] || fail "package name is '$(field Package)', expected tavro-config"
depends=$(relation_names "$(field Depends)")
recommends=$(relation_names "$(field Recommends)")
echo "Depends: $(field Depends)"
echo "Recommends: $(field Recommends)"

required_depends=(libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-wine adduser acl)
for name in "${required_depends[@]}"; do
  grep -qx "$name" <<<"$depends" || fail "Depends lacks $name"
done
# The program runs without the client libraries: it reports the connection
# test's failure message. They are recommended, never required.
recommended_only=(libfbclient2 libmariadb3 qt6-translations-l10n)
for name in "${recommended_only[@]}"; do
  grep -qx "$name" <<<"$recommends" || fail "Recommends lacks $name"
  if grep -qx "$name" <<<"$depends"; then
    fail "$name is a hard dependency; it must only be recommended"
  fi
done

# Every shared library the packaged executable links comes from a declared dependency.
executable=$root/opt/tavro/tavro_conf
needed=$(readelf -d "$executable" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
[ -n "$needed" ] || fail "readelf found no linked libraries in $executable"
for library in $needed; do
  owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' | sed -e 's/:.*//' -e 's/[[:space:]]//g' | sort -u)
  if [ -z "$owners" ]; then
    fail "no installed Debian package provides $library"
    continue
  fi
  declared=0
  for owner in $owners; do
    grep -qx "$owner" <<<"$depends" && declared=1
  done
  [ $declared -eq 1 ] || fail "$library (from $(echo $owners)) is linked but its package is not in Depends"
done

# Maintainer scripts: present, executable, valid shell, and setting up the
# shipped ini folder for the installers' group.
control=$work/control
dpkg-deb -e "$deb" "$control"
for script in postinst postrm; do
  [ -x "$control/$script" ] || fail "maintainer script $script is missing or not executable"
  [ ! -f "$control/$script" ] || sh -n "$control/$script" || fail "maintainer script $script is not valid shell"
done
# Script, then a line it must hold.
maintainer_lines=(
  postinst 'ini_dir="/opt/tavro/ini"'
  postinst 'group="tavro"'
  postinst 'readers="tavro-users"'
  postinst 'addgroup --system --quiet "$name"'
  postinst '[ "$current" = "root $group 2775 $ini_dir" ]'
  postinst 'dpkg-statoverride --update --add root "$group" 2770 "$ini_dir"'
  postinst 'setfacl --modify "g:tavro-users:r-x,d:u::rwx,d:g::rwx,d:g:tavro-users:r-x,d:o::---" "$ini_dir"'
  postrm   'program_dir="/opt/tavro"'
  postrm   'dpkg-statoverride --remove "$ini_dir"'
  postrm   'rm -f "$ini_dir/com.ini"'
)
for ((i = 0; i < ${#maintainer_lines[@]}; i += 2)); do
  script=${maintainer_lines[i]}
  line=${maintainer_lines[i + 1]}
  [ -f "$control/$script" ] || continue
  grep -qF -- "$line" "$control/$script" || fail "$script lacks: $line"
done

# Desktop entry.
desktop=$root/usr/share/applications/tavro-config.desktop
if [ -f "$desktop" ]; then
  validation=$(desktop-file-validate "$desktop" 2>&1)
  status=$?
  [ $status -eq 0 ] && [ -z "$validation" ] || fail "desktop-file-validate: $validation"
  desktop_value() {
    sed -n "s/^$1=//p" "$desktop"
  }
  expected_keys=(
    Type        "Application"
    Name        "Tavro 2018 - Config"
    Exec        "/opt/tavro/tavro_conf"
    Icon        "tavro-config"
    Terminal    "false"
  )
  for ((i = 0; i < ${#expected_keys[@]}; i += 2)); do
    got=$(desktop_value "${expected_keys[i]}")
    [ "$got" = "${expected_keys[i + 1]}" ] ||
      fail "desktop entry ${expected_keys[i]}='$got', expected '${expected_keys[i + 1]}'"
  done
  [[ ";$(desktop_value Categories);" == *";Settings;"* ]] ||
    fail "desktop entry is not in the Settings category: '$(desktop_value Categories)'"
  exec_path=$(desktop_value Exec)
  [ -x "$root$exec_path" ] || fail "desktop entry starts $exec_path, which the package does not ship executable"
fi

# Icons: each PNG has the size of the folder it is in.
for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/tavro-config.png
  [ -f "$png" ] || continue
  description=$(file -b "$png")
  [[ $description == "PNG image data, $size x $size,"* ]] || fail "$png is '$description', expected a ${size}x${size} PNG"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/tavro-config.svg
[ ! -f "$svg" ] || [[ $(file -b "$svg") == "SVG Scalable Vector Graphics image"* ]] || fail "$svg is not an SVG image"

# The packaged program starts from its folder and keeps running until stopped.
if [ -x "$executable" ]; then
  QT_QPA_PLATFORM=offscreen timeout 3 "$executable" >"$work/run.log" 2>&1
  status=$?
  [ $status -eq 124 ] || { cat "$work/run.log"; fail "the packaged program ended by itself with status $status"; }
fi

# The command line: the link on the PATH leads to the program, the manual page renders
# without warnings and names every command, the packaged program runs a command without
# a display, and the bash completion offers the commands and the program's own key names.
link_target=$(readlink "$root/usr/bin/tavro_conf")
[ "$link_target" = /opt/tavro/tavro_conf ] || fail "/usr/bin/tavro_conf points to '$link_target', expected /opt/tavro/tavro_conf"
man_page=$root/usr/share/man/man1/tavro_conf.1.gz
if [ -f "$man_page" ]; then
  man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >"$work/man.txt")
  [ -z "$man_warnings" ] || fail "the manual page renders with warnings: $man_warnings"
  for word in show set import test --file --reveal --json --help --version "EXIT STATUS"; do
    grep -qF -- "$word" "$work/man.txt" || fail "the manual page does not mention $word"
  done
fi
if [ -x "$executable" ]; then
  mkdir -p "$work/cli/ini"
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$executable" --version)
  [[ $version == "tavro_conf "[0-9]* ]] || fail "the packaged program's --version printed '$version'"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$executable" --file "$work/cli/ini/com.ini" set BANCO/tipo=MySQL >"$work/cli.log" 2>&1 ||
    { cat "$work/cli.log"; fail "the packaged program could not run set without a display"; }
fi
completion=$root/usr/share/bash-completion/completions/tavro_conf
if [ -f "$completion" ] && [ -x "$executable" ]; then
  # Prints what the completion offers for the words given, the last one being completed.
  complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _tavro_conf; printf "%s\n" "${COMPREPLY[@]}"' \
      _ "$completion" "$@" 2>/dev/null | sort | tr '\n' ' '
  }
  file_option=(--file "$work/cli/ini/com.ini")
  expectations=(
    "s"                                         "set show "
    "--"                                        "--file --help --version "
    "show --"                                   "--file --json --reveal "
    "set BANCO/t"                               "BANCO/tipo= "
    "set Email/SSLO"                            "Email/SSLOrc= "
  )
  for ((i = 0; i < ${#expectations[@]}; i += 2)); do
    read -r -a words <<<"${expectations[i]}"
    got=$(complete_words "$executable" "${file_option[@]}" "${words[@]}")
    [ "$got" = "${expectations[i + 1]}" ] ||
      fail "completing '${expectations[i]}' offered '$got', expected '${expectations[i + 1]}'"
  done
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
