#!/bin/sh
# Fetches and unpacks one Debian source package into a folder, through a
# private apt configuration: its own sources list with the deb-src entry and
# its own lists, so the machine's apt settings stay as they are. apt checks
# the signed index against Debian's archive keyring as usual.
#   fetch-debian-source.sh PACKAGE VERSION SUITE DESTINATION
set -eu
package=$1 version=$2 suite=$3 destination=$4

apt_dir=$(mktemp -d)
trap 'rm -rf "$apt_dir"' EXIT
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite-updates main
LIST
apt_options="-o Dir::Etc::SourceList=$apt_dir/sources.list -o Dir::Etc::SourceParts=/nonexistent
 -o Dir::State::Lists=$apt_dir/lists -o Dir::Cache=$apt_dir -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
 -o APT::Sandbox::User=root"
# shellcheck disable=SC2086 # the options are words on purpose
apt-get $apt_options -qq update
mkdir -p "$destination"
cd "$destination"
# shellcheck disable=SC2086
apt-get $apt_options -qq source "$package=$version"
