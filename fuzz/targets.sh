# Sourced by .ci/steps/40-fuzz.sh and scripts/fuzz.sh: the fuzz targets,
# their dictionaries and the seeds each takes from the built book.
#   fuzz_targets                  the names of all targets
#   fuzz_seed TARGET BOOK DIR     copies TARGET's seeds from BOOK into DIR
#   fuzz_dict_args TARGET         -dict=... when the target has a dictionary
fuzz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fuzz_targets() {
  for f in "$fuzz_root"/*_fuzzer.cpp; do basename "$f" _fuzzer.cpp; done
}

fuzz_dict_args() {
  local dict="$fuzz_root/dict/$1.dict"
  [ -f "$dict" ] && echo "-dict=$dict"
  return 0
}

fuzz_seed() {
  local target=$1 book dir=$3
  book=$(cd "$2" && pwd)
  mkdir -p "$dir"
  # Files kept in the repository: hand-made seeds and every regression input.
  for d in "$fuzz_root/seeds/$target" "$fuzz_root/regressions/$target"; do
    [ -d "$d" ] && cp "$d"/* "$dir"/ 2>/dev/null
  done
  case $target in
    picture_quarter) cp "$book"/pictures/*.4pa "$dir"/ ;;
    picture_full) cp "$book"/pictures/*.8pa "$dir"/ ;;
    picture_check)
      for f in "$book"/pictures/*.?pa; do
        { case $f in *.8pa) printf '\x01' ;; *) printf '\x00' ;; esac; cat "$f"; } > "$dir/$(basename "$f").seed"
      done ;;
    archive)
      local pictures=("$book"/pictures/*)
      (cd "$dir" && cp "${pictures[0]}" A.8PA && cp "${pictures[1]}" B.4PA && printf 'One line.\r\n\x1a' > A.DSC &&
        "$fuzz_tool" archive create seed.cmb A.8PA B.4PA A.DSC >/dev/null && rm A.8PA B.4PA A.DSC) ;;
    options) cp "$book"/options*.txt "$dir"/ ;;
    picture_list) cp "$book"/kidsbook.txt "$dir"/ ;;
    book_list) cp "$book"/kidsbook.txt "$book"/desc/CAT.dsc "$dir"/ ;;
    title) cp "$book"/title.txt "$book"/message.txt "$dir"/ ;;
    description) cp "$book"/desc/*.dsc "$dir"/ ;;
    font) cp "$book"/zelvan7.fnt "$dir"/ ;;
    palette) cp "$book"/vga.dat "$dir"/ && printf '\x05\x00' > "$dir"/cga.dat ;;
    parm) cp "$book"/parm.dat "$dir"/ ;;
    printers) cp "$book"/printers.txt "$dir"/ ;;
    demo) cp "$book"/demo/*.dem "$dir"/ ;;
    script) cp "$fuzz_root"/../book/demo/scripts/* "$dir"/ ;;
    image_svg) cp "$fuzz_root"/../book/pictures/*.svg "$dir"/ ;;
    image_png) cp "$fuzz_root"/../tests/graphics/data/*.png "$dir"/ 2>/dev/null || true ;;
    image_pbm) printf 'P1\n4 2\n1 0 1 0\n0 1 0 1\n' > "$dir"/plain.pbm && printf 'P4\n8 2\n\xa5\x5a' > "$dir"/raw.pbm ;;
    image_jpeg) ;;  # its seeds are kept in seeds/image_jpeg
    vprinter) ;;
  esac
}

# Runs TARGET's regression inputs once each, then fuzzes it for SECONDS with
# its corpus in DIR/TARGET (kept between runs) and its seeds from BOOK.
# Prints one summary line; the log stays in DIR/TARGET/log.txt. Returns
# non-zero on any crash, leak, timeout, out-of-memory or sanitizer report.
#   fuzz_run TARGET SECONDS DIR BOOK BINDIR
fuzz_run() {
  local target=$1 seconds=$2 dir=$3/$1 book=$4 bin=$5/${1}_fuzzer
  mkdir -p "$dir/corpus" "$dir/artifacts"
  rm -rf "$dir/seed"
  fuzz_seed "$target" "$book" "$dir/seed"
  local regressions=("$fuzz_root/regressions/$target"/*)
  if [ -e "${regressions[0]}" ] && ! "$bin" -timeout=10 -rss_limit_mb=2048 "${regressions[@]}" >"$dir/regressions.txt" 2>&1; then
    echo "$target: a regression input fails (see $dir/regressions.txt)"
    tail -40 "$dir/regressions.txt"
    return 1
  fi
  local status=0
  # shellcheck disable=SC2046
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/" $(fuzz_dict_args "$target") "$dir/corpus" "$dir/seed" >"$dir/log.txt" 2>&1 || status=$?
  local last runs
  last=$(grep -E '^#[0-9]+' "$dir/log.txt" | tail -1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt")
  printf '%-16s %s execs %-9s %s\n' "$target" "$([ $status -eq 0 ] && echo ok || echo FAILED)" "${runs:-?}" \
    "$(echo "$last" | grep -oE 'cov: [0-9]+ ft: [0-9]+|exec/s: [0-9]+' | tr '\n' ' ')"
  if [ $status -ne 0 ]; then
    grep -E -m5 'ERROR|SUMMARY|ALARM|out-of-memory|Test unit written' "$dir/log.txt" || tail -30 "$dir/log.txt"
  fi
  return $status
}

# The sanitizers' settings for every run: leaks count, UB stops the run,
# and the leak suppressions of the sanitizer build apply.
fuzz_environment() {
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$fuzz_root/../.ci/lsan.supp
}

# Configures and builds the fuzz targets into BUILD (clang, sanitizers,
# -O3: the targets' executions a second matter more than their build time).
fuzz_build() {
  local build=$1
  cmake -S "$fuzz_root/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O3 -g -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O3 -g -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTINTAMO_FUZZ=ON -DTINTAMO_SANITIZE=OFF -DTINTAMO_BENCHMARKS=OFF -DTINTAMO_WERROR=ON \
    -DTINTAMO_FUZZ_BUILT_BOOK="$fuzz_root/../build/book" >/dev/null
  cmake --build "$build" --target fuzzers -j"${JOBS:-$(nproc)}"
}
