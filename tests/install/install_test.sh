#!/usr/bin/env bash
# Installs the program into a temporary prefix (prefix) or extracts the Debian package (deb),
# checks what was installed with the desktop's own validators, and runs the installed
# felkbotd as an unprivileged user with a fresh HOME.
# usage: install_test.sh prefix|deb BUILD_DIR VERSION
set -euo pipefail
mode=$1
build=$2
expected_version=$3
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
pid=
chmod 755 "$work"
fail() { echo "FAILED: $*" >&2; exit 1; }

case $mode in
  prefix)
    cmake --install "$build" --prefix "$work/root" >/dev/null
    root=$work/root
    bindir=$root/bin
    unitdir=share/systemd/user ;;
  deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null
    daemon=$work/pkg/felkbotd_${expected_version}_amd64.deb
    window=$work/pkg/felkbot_${expected_version}_amd64.deb
    [ "$(ls "$work"/pkg/*.deb | wc -l)" -eq 2 ] && [ -f "$daemon" ] && [ -f "$window" ] ||
      fail "two packages expected: $(ls "$work"/pkg)"
    # The daemon's package pulls in no display stack; the window's needs the daemon's.
    depends=$(dpkg-deb -f "$daemon" Depends)
    [[ $depends == *libqt6core6* && $depends == *libqt6network6* && $depends == *libsodium23* &&
       $depends == *libsystemd0* ]] || fail "felkbotd Depends: $depends"
    [[ $depends != *libqt6gui* && $depends != *libqt6widgets* && $depends != *felkbot\ * ]] ||
      fail "felkbotd Depends: $depends"
    depends=$(dpkg-deb -f "$window" Depends)
    [[ $depends == *"felkbotd (= $expected_version)"* && $depends == *libqt6widgets6* ]] || fail "felkbot Depends: $depends"
    for f in usr/bin/felkbot usr/share/applications/felkbot.desktop; do
      dpkg-deb -c "$daemon" | grep -q " \./$f$" && fail "$f is in the daemon's package"
    done
    for f in usr/bin/felkbotd usr/share/felkbot/Options.ini; do
      dpkg-deb -c "$window" | grep -q " \./$f$" && fail "$f is in the window's package"
    done
    for deb in "$daemon" "$window"; do
      while read -r line; do
        [ ${#line} -le 80 ] || fail "$(basename "$deb"): description line longer than 80: $line"
      done < <(dpkg-deb -f "$deb" Description)
    done
    # On the builds that are shipped: a debug or sanitizer build holds other strings and no
    # hardening, and is never packaged for use.
    cache=$build/CMakeCache.txt
    shipped=false
    grep -Eq '^CMAKE_BUILD_TYPE:STRING=(Release|RelWithDebInfo|MinSizeRel)$' "$cache" &&
      ! grep -Eq '^FELK_SANITIZE:BOOL=(ON|TRUE|1)$' "$cache" && shipped=true
    if $shipped && command -v lintian >/dev/null; then
      # No error and no warning that is not overridden with a reason.
      tags=$(lintian --fail-on none "$daemon" "$window" 2>&1 | grep -E '^[EW]: ' || true)
      [ -z "$tags" ] || fail "lintian: $tags"
    fi
    dpkg-deb -x "$daemon" "$work/root"
    dpkg-deb -x "$window" "$work/root"
    root=$work/root/usr
    bindir=/usr/bin
    unitdir=lib/systemd/user
    for p in felkbot felkbotd; do
      [ -f "$root/share/doc/$p/copyright" ] && [ -f "$root/share/doc/$p/changelog.gz" ] || fail "documents of $p"
      gzip -t "$root/share/doc/$p/changelog.gz" || fail "changelog of $p"
    done ;;
  *) fail "mode $mode" ;;
esac

for f in bin/felkbot bin/felkbotd bin/felkbotctl share/felkbot/Options.ini share/applications/felkbot.desktop \
         share/man/man1/felkbot.1.gz share/man/man1/felkbotd.1.gz share/man/man1/felkbotctl.1.gz \
         share/doc/felkbotd/control-protocol.md $unitdir/felkbotd@.service; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
for s in 16 22 24 32 48 64 128 256; do
  [ -f "$root/share/icons/hicolor/${s}x$s/apps/felkbot.png" ] || fail "no ${s}x$s icon"
done
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)

# The validators, where this machine has them.
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/share/applications/felkbot.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"; fi
unit=$root/$unitdir/felkbotd@.service
grep -qx "ExecStart=$bindir/felkbotd --dir %E/felkbot/%i" "$unit" || fail "ExecStart: $(grep ExecStart "$unit")"
grep -qx "Type=notify" "$unit" || fail "the unit is not Type=notify"
if command -v systemd-analyze >/dev/null; then
  # Verified as an instance, with the unit pointing at the executable where it was extracted.
  mkdir "$work/units"
  sed "s|$bindir/felkbotd|$root/bin/felkbotd|" "$unit" > "$work/units/felkbotd@.service"
  # As a user unit where the user manager's runtime folder is there, else as a system unit.
  scope=()
  [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ] && scope=(--user)
  verified=$(MANPATH=$root/share/man systemd-analyze "${scope[@]}" verify "$work/units/felkbotd@my-bot.service" 2>&1) ||
    fail "systemd-analyze verify: $verified"
  [ -z "$verified" ] || fail "systemd-analyze verify: $verified"
fi
for m in felkbot felkbotd felkbotctl; do
  page=$root/share/man/man1/$m.1.gz
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $m: $warnings"
  zcat "$page" | head -1 | grep -q "\"FeLK\`BoT $expected_version\"" || fail "man page $m: no version in its footer"
  [ $m = felkbotctl ] && continue
  for section in ENVIRONMENT "EXIT STATUS" FILES SIGNALS; do
    zcat "$page" | grep -qx "\.SH \"\?$section\"\?" || fail "man page $m has no $section"
  done
done

# An unprivileged user with a fresh HOME and no display.
home=$work/home
mkdir "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
run() { env -i HOME="$home" PATH=/usr/bin:/bin "${as_user[@]}" "$@"; }

version=$(run "$root/bin/felkbotd" --version)
[ "$version" = "felkbotd (FeLK\`BoT) $expected_version" ] || fail "version: $version"
version=$(run "$root/bin/felkbot" --version)
[ "$version" = "felkbot (FeLK\`BoT) $expected_version" ] || fail "window version: $version"

env -i HOME="$home" PATH=/usr/bin:/bin "${as_user[@]}" "$root/bin/felkbotd" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
ini=$home/.config/felkbot/Options.ini
# Waited for by condition, as long as the loopback tests wait: a busy machine may take seconds.
for _ in $(seq 300); do [ -s "$ini" ] && grep -q "Program directory" "$work/out" && break; sleep 0.1; done
[ -s "$ini" ] || fail "no first-start Options.ini: $(cat "$work/out" "$work/err")"
[ "$(stat -c %a "$ini")" = 600 ] || fail "Options.ini mode $(stat -c %a "$ini")"
cmp -s "$ini" "$root/share/felkbot/Options.ini" || fail "Options.ini is not the installed template"
[ "$(id -u)" -ne 0 ] || [ "$(stat -c %U "$ini")" = nobody ] || fail "Options.ini owner $(stat -c %U "$ini")"
# The installed felkbotctl finds the installed bot by the same rule.
for _ in $(seq 300); do grep -q "Control socket" "$work/out" && break; sleep 0.1; done
ctl=$(run "$root/bin/felkbotctl" status) || fail "felkbotctl status: $ctl $(cat "$work/out")"
grep -q "^phase: " <<<"$ctl" || fail "felkbotctl status: $ctl"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ $status -eq 0 ] || fail "exit status $status: $(cat "$work/out" "$work/err")"
grep -Eq "^[0-9]{2}:[0-9]{2}:[0-9]{2} Program directory: $home/.config/felkbot$" "$work/out" || fail "output: $(cat "$work/out")"
grep -q "SIGTERM: saving the lists and ending." "$work/out" || fail "output: $(cat "$work/out")"
if [ "$(id -u)" -eq 0 ]; then
  ! grep -q "Running as root" "$work/out" || fail "an ordinary user is warned about root: $(cat "$work/out")"
fi
[ -f "$home/.config/felkbot/safelist.txt" ] || fail "the lists were not saved"
echo "installed ($mode) and ran as $(run id -un)"
