#!/usr/bin/env bash
# Writes the level report: docs/levels/levels.csv (levelreport) and docs/levels/difficulty.png
# (gnuplot), from data/Configs/LevelConfig.json. Run from the repository root with a build in BUILD
# (default build). Installs gnuplot (Debian's gnuplot-nox) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
if ! command -v gnuplot >/dev/null; then
  sudo -n true 2>/dev/null && sudo apt-get install -y gnuplot-nox || apt-get install -y gnuplot-nox
fi
mkdir -p docs/levels
"$build/bin/levelreport" data/Configs/LevelConfig.json docs/levels/levels.csv
gnuplot <<'PLOT'
set datafile separator ","
set terminal pngcairo size 1400,900 font "DejaVu Sans,12"
set output "docs/levels/difficulty.png"
set multiplot layout 2,1 title "Shelfwise levels 1 to 300"
set key top left
set grid
set xrange [1:300]
set ylabel "difficulty"
set y2label "share of the time the win takes"
set y2tics
set ytics nomirror
plot "docs/levels/levels.csv" using 1:18 skip 1 with linespoints pt 7 ps 0.4 lc rgb "#c03030" title "difficulty (items x moves x pace / time)", \
     "" using 1:($15*2.0/$17) skip 1 axes x1y2 with lines lc rgb "#3060c0" title "moves x pace / time"
unset y2label
unset y2tics
set ytics mirror
set ylabel "count / seconds"
set xlabel "level"
plot "docs/levels/levels.csv" using 1:12 skip 1 with lines lw 2 title "items", \
     "" using 1:15 skip 1 with lines lw 2 title "moves of the win found", \
     "" using 1:17 skip 1 with lines lw 2 title "time limit (s)", \
     "" using 1:($11*5) skip 1 with lines title "item kinds x 5", \
     "" using 1:(($4+$5+$6+$7+$8+$9)*20) skip 1 with steps title "special shelves x 20"
unset multiplot
PLOT
echo "wrote docs/levels/levels.csv and docs/levels/difficulty.png"
