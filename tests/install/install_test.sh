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
    bindir=$root/bin ;;
  deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null
    deb=$(ls "$work"/pkg/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libqt6network6* && $depends == *libsodium23* ]] || fail "Depends: $depends"
    dpkg-deb -x "$deb" "$work/root"
    root=$work/root/usr
    bindir=/usr/bin ;;
  *) fail "mode $mode" ;;
esac

for f in bin/felkbot bin/felkbotd bin/felkbotctl share/felkbot/Options.ini share/applications/felkbot.desktop \
         share/man/man1/felkbot.1 share/man/man1/felkbotd.1 share/man/man1/felkbotctl.1 \
         share/doc/felkbot/control-protocol.md lib/systemd/user/felkbotd@.service; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
for s in 16 22 24 32 48 64 128 256; do
  [ -f "$root/share/icons/hicolor/${s}x$s/apps/felkbot.png" ] || fail "no ${s}x$s icon"
done
metainfo=$(ls "$root"/share/metainfo/*.metainfo.xml)

# The validators, where this machine has them.
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$root/share/applications/felkbot.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"; fi
unit=$root/lib/systemd/user/felkbotd@.service
grep -qx "ExecStart=$bindir/felkbotd --dir %E/felkbot/%I" "$unit" || fail "ExecStart: $(grep ExecStart "$unit")"
if command -v systemd-analyze >/dev/null; then
  # Verified as an instance, with the unit pointing at the executable where it was extracted.
  mkdir "$work/units"
  sed "s|$bindir/felkbotd|$root/bin/felkbotd|" "$unit" > "$work/units/felkbotd@.service"
  MANPATH=$root/share/man systemd-analyze verify "$work/units/felkbotd@mybot.service"
fi
for m in felkbot felkbotd felkbotctl; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$root/share/man/man1/$m.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $m: $warnings"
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
