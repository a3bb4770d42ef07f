#!/usr/bin/env bash
# update-translations.sh: refreshes the translation sources in Languages/
# from the programs' texts (new texts come in unfinished, gone ones are kept
# as obsolete). Each program's file covers the folders its texts come from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
lupdate=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
run() {
  local program=$1
  shift
  "$lupdate" -silent -locations none "$@" -ts Languages/"$program"_de.ts Languages/"$program"_it.ts \
    Languages/"$program"_ja.ts
}
run Trelvan trelvan widgets camera
run Dovrel dovrel widgets camera
# Sarnik builds the time-stamp dialog and its panel helpers from Trelvan's sources.
run Sarnik sarnik widgets camera trelvan/panels/TimeStampDlg.cpp trelvan/panels/PanelKit.cpp \
  trelvan/panels/PanelStyle.cpp trelvan/panels/TouchPad.cpp trelvan/QTNApplication.cpp
run Wendmar wendmar
