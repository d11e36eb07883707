#!/usr/bin/env bash
# Usage: fetch-angelscript.sh FOLDER
# Unpacks Debian's source package of the installed script library as FOLDER/source, unless it is there already.
# Needs no privileges: apt checks the signatures as usual, but keeps its lists in FOLDER.
set -euo pipefail

[ ! -d "$1/source" ] || exit 0
mkdir -p "$1"/{lists/partial,cache,sources}
cd "$1"

# The machine's own Debian sources, each turned into its deb-src twin.
shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ ! -f "$list" ] || sed -n 's/^deb\( .* bookworm .*main.*\)/deb-src\1/p' "$list"
done >sources/one-line.list
for list in /etc/apt/sources.list.d/*.sources; do
    awk -v RS= -v ORS='\n\n' '/(^|\n)Suites:[^\n]* bookworm( |\n|$)/' "$list" | sed 's/^Types:.*/Types: deb-src/'
done >sources/stanzas.sources

options=(-qq -o Acquire::Retries=3 -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$PWD/sources"
    -o "Dir::State::Lists=$PWD/lists" -o "Dir::Cache=$PWD/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" update
apt-get "${options[@]}" source --download-only "$(dpkg-query -W -f='${source:Package}=${source:Version}' angelscript-dev)"

rm -rf unpacked
dpkg-source --no-check --extract angelscript_*.dsc unpacked >/dev/null
mv unpacked source
rm -rf lists cache sources angelscript_*
