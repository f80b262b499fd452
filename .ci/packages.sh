# Reading .ci/packages: sourced by ./run, .ci/run and the package check.

packages_file="$(dirname "${BASH_SOURCE[0]}")/packages"

# The packages of the groups named, one a line.
packages_of() {
  awk -v wanted=" $* " '
    /^[[:space:]]*(#|$)/ { next }
    /^\[.*\]$/ { group = substr($0, 2, length($0) - 2); next }
    index(wanted, " " group " ") { print $1 }' "$packages_file"
}

# Installs the packages of the groups named that are missing: as root, or through sudo where it is
# installed; without either it names them and fails.
install_packages() {
  local missing=() p sudo=""
  for p in $(packages_of "$@"); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    if ! type -P sudo >/dev/null; then
      echo "Missing Debian packages: ${missing[*]}. Installing them needs root, and sudo is not installed:" \
        "run this again as root, or install sudo first." >&2
      return 1
    fi
    sudo=sudo
  fi
  echo "Installing: ${missing[*]}"
  # Debian's PostgreSQL server would make a cluster "main" on port 5432, started at every boot;
  # the tests start a throwaway server of their own, so none is made. The file stays: a server
  # installed later makes none either (README).
  if printf '%s\n' "${missing[@]}" | grep -q '^postgresql-[0-9]*$'; then
    $sudo mkdir -p /etc/postgresql-common/createcluster.d
    echo 'create_main_cluster = false' | $sudo tee /etc/postgresql-common/createcluster.d/no-main-cluster.conf >/dev/null
  fi
  $sudo apt-get update -qq >/dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
