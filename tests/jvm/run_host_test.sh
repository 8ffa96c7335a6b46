#!/bin/sh
# Compiles the Java host classes and runs one host test against libtevalon.so in a real VM
# with JNI checking on. Fails on a failed check, on a JNI warning of the VM, or when the
# game did not describe the host's exception in its log.
#   run_host_test.sh full|nohost JAVAC JAVA LIBRARY ASSETS WORK SOURCE_DIR DRIVER_DIR [ASAN_RUNTIME]
set -u
mode=$1 javac=$2 java=$3 library=$4 assets=$5 work=$6 sources=$7 driver=$8 asan=${9:-}

rm -rf "$work" && mkdir -p "$work/classes" "$work/host" "$work/writable" || exit 1
if [ "$mode" = full ]; then
  set -- "$sources"/Checks.java "$sources"/HostTest.java "$sources"/com/quenlar/tevalon/*.java \
    "$sources"/com/ads/*.java "$sources"/com/quenlar/util/*.java \
    "$sources"/com/velmorastudio/tiloria/kivo/*.java
  main=HostTest
else
  set -- "$sources"/Checks.java "$sources"/nohost/NoHostTest.java \
    "$sources"/com/velmorastudio/tiloria/kivo/*.java
  main=NoHostTest
fi
"$javac" -d "$work/classes" "$driver"/com/quenlar/tevalon/GameDriver.java "$@" || exit 1
# The host classes go to a class path of their own, which HostTest loads them from; the
# promotion host stays beside the test, which calls its native entry point before start-up.
if [ "$mode" = full ]; then
  mkdir -p "$work/host/com/quenlar/tevalon" "$work/host/com/quenlar/util" "$work/host/com/ads" &&
    mv "$work/classes/com/quenlar/tevalon/NetworkJNI.class" "$work/host/com/quenlar/tevalon/" &&
    mv "$work/classes/com/quenlar/util/GdprManager.class" "$work/classes/com/quenlar/util/MoreManager.class" \
      "$work/host/com/quenlar/util/" &&
    mv "$work/classes/com/ads/"*.class "$work/host/com/ads/" || exit 1
fi

if [ -n "$asan" ]; then
  # The VM must load the sanitizer runtime first, and its own signal use and leaks are its own.
  export LD_PRELOAD="$asan"
  export ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0"
  if ! "$java" -version >/dev/null 2>&1; then
    echo "SKIPPED: this Java VM does not start with the sanitizer runtime preloaded ($asan)"
    exit 77
  fi
fi

# Where the settings would go if the game opened them before start-up named its folder.
export TEVALON_WRITABLE="$work/default-folder"
"$java" -Xcheck:jni -cp "$work/classes" $main "$library" "$assets" "$work/writable" "$work/host" \
  >"$work/out.log" 2>"$work/err.log"
status=$?
cat "$work/out.log"
grep -av '^NetworkManager\|^Java_com\|^JNI : null text' "$work/err.log" | head -40
if grep -aq "WARNING in native method\|FATAL ERROR in native method" "$work/err.log"; then
  echo "FAIL the VM's JNI check warned (see $work/err.log)"
  status=1
fi
if [ "$mode" = full ] && ! grep -aq \
  "JNI : exception in com/quenlar/tevalon/NetworkJNI.doJniMessage(ILjava/lang/String;)V: java.lang.IllegalStateException: host refuses message 93" \
  "$work/err.log"; then
  echo "FAIL the host's exception was not described in the log"
  status=1
fi
exit $status
