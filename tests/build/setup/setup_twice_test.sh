#!/usr/bin/env bash
# Runs tools/setup.sh against stand-ins for dpkg-query, apt-get, id and sudo: the first run
# installs what is missing, the second makes no apt call, and without root or sudo it stops
# and names the packages.
set -euo pipefail
setup="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs="$work/bin"
mkdir -p "$stubs"
export STUB_INSTALLED="$work/installed" STUB_CALLS="$work/calls" STUB_UID=0
touch "$STUB_INSTALLED" "$STUB_CALLS"

cat > "$stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# dpkg-query -W -f='${Status}' PACKAGE
pkg="${!#}"
if grep -qx "$pkg" "$STUB_INSTALLED"; then printf 'install ok installed'; exit 0; fi
echo "dpkg-query: no packages found matching $pkg" >&2
exit 1
STUB
cat > "$stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} apt-get $*" >> "$STUB_CALLS"
if [ "$1" = install ]; then
  for a in "$@"; do case "$a" in -*|install) ;; *) echo "$a" >> "$STUB_INSTALLED" ;; esac; done
fi
STUB
cat > "$stubs/id" <<'STUB'
#!/usr/bin/env bash
echo "$STUB_UID"
STUB
cat > "$stubs/sudo" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
chmod +x "$stubs"/*
export PATH="$stubs:$PATH"

fail() { echo "FAIL: $*" >&2; cat "$STUB_CALLS" >&2; exit 1; }

# Without root or sudo: stops, names what is missing, calls no apt.
export STUB_UID=1000
if out=$(bash "$setup" 2>&1); then fail "setup succeeded without root or sudo"; fi
grep -q "neither root nor sudo" <<<"$out" || fail "no clear message: $out"
grep -q "libgtest-dev" <<<"$out" || fail "missing packages not named: $out"
[ ! -s "$STUB_CALLS" ] || fail "apt was called without root or sudo"

# As root: the first run updates and installs, non-interactively and without recommends.
export STUB_UID=0
bash "$setup" >/dev/null || fail "first run failed"
grep -qx "DEBIAN_FRONTEND=.* apt-get update" "$STUB_CALLS" || fail "no apt-get update"
grep -q "^DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends .*nlohmann-json3-dev" \
  "$STUB_CALLS" || fail "install not run as expected"

# The second run finds everything and makes no apt call.
: > "$STUB_CALLS"
bash "$setup" >/dev/null || fail "second run failed"
[ ! -s "$STUB_CALLS" ] || fail "the second run called apt"
echo "setup script ok"
