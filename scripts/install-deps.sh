#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are skipped, and apt-get runs only
# when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config
  # the scripts: the layer checks and the demo command
  python3
  # the fuzzing build: clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev rapidjson-dev
  # end-to-end tests: the program on a virtual X screen, used from outside:
  # keys and window look-ups (xdotool), screen captures (ImageMagick's
  # import) and the text read back from them (tesseract, English data, and
  # Russian for the screens in the other interface language)
  xvfb imagemagick xdotool tesseract-ocr tesseract-ocr-eng tesseract-ocr-rus
  # the spreadsheet export tests: workbooks read back by LibreOffice
  # (soffice --headless --convert-to csv)
  libreoffice-calc-nogui
  # Qt 6 and the QML modules the interface imports
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libgl-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-dialogs
  qml6-module-qtqml-workerscript qml6-module-qtquick-shapes qml6-module-qtcore
  qml6-module-qt-labs-settings qml6-module-qt-labs-platform qml6-module-qt-labs-qmlmodels
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest
  qml6-module-qtqml-models qml6-module-qtquick-tooling
  # the folder list of the Quick Dialogs' own file dialog (used where the
  # platform has no native one, as under the offscreen platform)
  qml6-module-qt-labs-folderlistmodel
  # QtQml's own module description (Connections, Timer): qmllint resolves them
  qml6-module-qtqml
  # SVG pictures (the window icon, the views' pictures): Qt's SVG image and
  # icon plugins, loaded at run time
  libqt6svg6
  # the interface's generic action pictures (search, add, delete, dialogs, ...):
  # the build copies them, with the theme's licence, from its SVG files
  breeze-icon-theme
  # network, TLS, HTTP
  libcpprest-dev libssl-dev libboost-dev libboost-system-dev
  # media
  libopus-dev libsoxr-dev libtgowt-dev libmp3lame-dev
  libtwolame-dev libspandsp-dev libasound2-dev
  # export
  libxlsxwriter-dev zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
