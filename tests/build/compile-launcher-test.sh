#!/bin/sh
# The build's compiler launcher never fails a compile the compiler itself would pass: not with a
# cache folder ccache cannot use, not with ccache gone. A compile error still fails, with the
# compiler's message, after one run of the compiler.
# usage: compile-launcher-test.sh CCACHE COMPILER LAUNCHER...
ccache=$1
compiler=$2
shift 2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# The compiler, counting its compiles (ccache also runs it to preprocess, with -E; it knows it
# as a GNU compiler by the name "g++").
mkdir "$work/bin"
cat > "$work/bin/g++" <<SCRIPT
#!/bin/sh
case " \$* " in
  *" -E "*) ;;
  *) echo compile >> "$work/runs" ;;
esac
exec "$compiler" "\$@"
SCRIPT
chmod +x "$work/bin/g++"
printf 'int main() { return 0; }\n' > "$work/good.cpp"
printf 'int main() { return undeclared_name; }\n' > "$work/bad.cpp"

# compile NAME SOURCE CACHE_DIR CCACHE: runs the launcher as the build does, with CCACHE in the
# place of the real one; sets status, output and runs (the compiler's compiles).
compile() {
  rm -f "$work/runs" "$work/$1.o" "$work/$1.o.d"
  launcher=
  for word in $launch; do
    if [ "$word" = "$ccache" ]; then word=$4; fi
    launcher="$launcher $word"
  done
  output=$(cd "$work" && CCACHE_DIR=$3 $launcher "$work/bin/g++" -MD -MT "$1.o" -MF "$1.o.d" -o "$1.o" -c "$2" 2>&1)
  status=$?
  runs=$(cat "$work/runs" 2>/dev/null | wc -l)
}

fail() {
  echo "FAILED: $1 (exit $status, compiler runs $runs)"
  echo "$output"
  failures=$((failures + 1))
}

launch="$*"
mkdir "$work/cache"
touch "$work/not-a-folder"

# name | source | cache folder | ccache
for row in \
  "a working cache|good.cpp|$work/cache|$ccache" \
  "a file in the cache folder's place|good.cpp|$work/not-a-folder|$ccache" \
  "ccache gone|good.cpp|$work/cache|$work/no-ccache"; do
  IFS='|' read -r name source cache program <<ROW
$row
ROW
  compile good "$source" "$cache" "$program"
  if [ "$status" -ne 0 ] || [ ! -s "$work/good.o" ] || [ ! -s "$work/good.o.d" ]; then
    fail "$name: the compile did not pass"
  fi
done

for row in \
  "a compile error|$work/cache|$ccache" \
  "a compile error with a file in the cache folder's place|$work/not-a-folder|$ccache"; do
  IFS='|' read -r name cache program <<ROW
$row
ROW
  compile bad bad.cpp "$cache" "$program"
  if [ "$status" -eq 0 ] || [ -e "$work/bad.o" ]; then
    fail "$name: the compile passed"
  fi
  case "$output" in
    *undeclared_name*) ;;
    *) fail "$name: the compiler's message is missing" ;;
  esac
  if [ "$runs" -ne 1 ]; then
    fail "$name: the compiler ran $runs times"
  fi
done

[ "$failures" -eq 0 ] && echo "all cases passed"
exit "$failures"
