#!/bin/sh
# Runs one custom build step (the launcher of every custom command) so that
# its output is the same text in every checkout, which lets a checkout in
# another folder take the units compiled from it from the compiler cache:
# - rcc writes the files' dates into the resource data; every resource gets
#   one date instead (the QML cache units carry no date of their source, so
#   the program's QML loads as before);
# - qmlcachegen declares a compiled function's registers ("QVariant r2_2;")
#   in an order that follows addresses, so it differs from run to run; each
#   run of consecutive declarations is sorted (they are plain locals, so
#   their order changes nothing).
export QT_RCC_SOURCE_DATE_OVERRIDE=1
case "$1" in
  */qmlcachegen) ;;
  *) exec "$@" ;;
esac
"$@" || exit
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
[ -n "$out" ] && [ -f "$out" ] || exit 0
awk '
function flush(   i, j, t) {
  for (i = 2; i <= n; i++) {
    t = run[i]
    for (j = i - 1; j >= 1 && run[j] > t; j--) run[j + 1] = run[j]
    run[j + 1] = t
  }
  for (i = 1; i <= n; i++) print run[i]
  n = 0
}
!/^return / && /^[A-Za-z_][A-Za-z0-9_:<>, ]*[ *&]r[0-9]+_[0-9]+;$/ { run[++n] = $0; next }
{ if (n) flush(); print }
END { if (n) flush() }
' "$out" >"$out.sorted" && mv "$out.sorted" "$out"
