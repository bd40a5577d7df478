#!/bin/sh
# The compiler launcher: cached-compile.sh CCACHE COMPILER ARGUMENT...
# Compiles through ccache; when ccache itself fails (its own "ccache: " error: a file it looks
# for is gone, a cache folder it cannot write, ccache missing), compiles again without it, so
# that the cache never fails a build. A compile error is the compiler's: it fails at once.
# ccache 4.7 looks at the dependency file again after it has stored a large object (seconds for
# a precompiled header on a busy machine) and fails when it is gone by then, as when another
# build of the same folder finished that file first: ninja deletes a dependency file once read.
ccache=$1
shift
if [ ! -x "$ccache" ]; then
  exec "$@"
fi
# Precompiled headers hide macros and time stamps from ccache's hash, and the header is made
# moments before its users compile: ccache caches them only when told to accept both.
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_SLOPPINESS
output=$("$ccache" "$@" 2>&1)
status=$?
if [ "$status" -ne 0 ] && printf '%s\n' "$output" | grep -q '^ccache: '; then
  printf '%s\n' "$output" | grep '^ccache: ' | sed 's/^/compiled without the cache after /' >&2
  exec "$@"
fi
[ -n "$output" ] && printf '%s\n' "$output" >&2
exit "$status"
