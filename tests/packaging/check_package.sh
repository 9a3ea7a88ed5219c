#!/usr/bin/env bash
# Builds the Debian package from the build tree, unpacks it into a scratch
# root, and runs the programs from there: the version, a conversion, and
# the files a desktop and a software centre read.
#   check_package.sh BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
package=$(ls "$scratch"/out/korvel_*.deb)
dpkg-deb --field "$package" Package Version Depends
dpkg-deb --field "$package" Depends | grep -q 'libqt6widgets6' ||
  { echo "Depends lacks the libraries the programs link"; exit 1; }
dpkg -x "$package" "$scratch/root"
usr=$scratch/root/usr

version=$(dpkg-deb --field "$package" Version)
[[ $("$usr/bin/korvel-cli" --version) == "korvel-cli $version" ]] ||
  { echo "korvel-cli --version does not print $version"; exit 1; }
QT_QPA_PLATFORM=offscreen "$usr/bin/korvel" --version | grep -qx "Korvel $version" ||
  { echo "korvel --version does not print $version"; exit 1; }

# The unpacked korvel-cli finds its data files relative to itself and
# converts as the build's own does.
for copy in installed built; do
  cp -r "$source/examples/guide-tour" "$scratch/$copy"
done
"$usr/bin/korvel-cli" convert "$scratch/installed/guide-tour.xlo"
"$build/bin/korvel-cli" convert "$scratch/built/guide-tour.xlo"
cmp "$scratch/installed/XALO.html" "$scratch/built/XALO.html"

for file in \
    share/applications/korvel.desktop share/mime/packages/korvel.xml \
    share/icons/hicolor/scalable/apps/korvel.svg share/icons/hicolor/48x48/apps/korvel.png \
    share/icons/hicolor/256x256/apps/korvel.png share/man/man1/korvel.1.gz \
    share/man/man1/korvel-cli.1.gz share/bash-completion/completions/korvel-cli \
    share/doc/korvel/copyright share/doc/korvel/changelog.gz share/korvel/user-guide.html; do
  [[ -f $usr/$file ]] || { echo "the package lacks /usr/$file"; exit 1; }
done
desktop-file-validate "$usr/share/applications/korvel.desktop"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
