#!/usr/bin/env bash
# LeakSanitizer over kv5solid writing the drive of one project as STEP,
# IGES and STL (sanitizer build only). Stacks are unwound in full
# (ASAN_OPTIONS=fast_unwind_on_malloc=0, slow): Debian's Open CASCADE has no
# frame pointers, and the fast stacks end in its allocator, too short to
# tell its one-time registrations (suppressed in tests/sanitizer/lsan.supp)
# from a leak of ours. Usage: check_solid_leaks.sh kv5solid project.kv5 work-folder
set -euo pipefail
kv5solid=$(realpath "$1") project=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work"
cp "$project" "$work"/drive.kv5
cd "$work"
failed=0
for kind in 7 2 6; do
  if ! ASAN_OPTIONS=fast_unwind_on_malloc=0 "$kv5solid" drive.kv5 "/3D$kind:1" > "out$kind.txt" 2>&1; then
    echo "kv5solid drive.kv5 /3D$kind:1 failed:"
    cat "out$kind.txt"
    failed=1
  fi
done
ls drive-3d1.stp drive-3d1.igs drive-3d1.stl > /dev/null
exit "$failed"
