#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The book's texts in other languages: each book/lang/<code>/ (UTF-8 sources:
# title.txt, kidsbook.txt, message.txt, desc/NAME.dsc, printer-names.txt)
# becomes lang/<code>/
# in the book, in the code page the program shows the language in, with the
# English files' line ends (CR LF; LF for the picture list) and the
# descriptions' end-of-file byte, and codepage.txt naming the code page.
# A letter the code page lacks, a title that does not fit the title box or
# a description that does not fit its page fails the build.
set -euo pipefail
[ -d "$SRC/lang" ] || exit 0

code_page() {
  case $1 in
    de | fr | es | it | pt) echo 850 ;;
    pl) echo 852 ;;
    ru) echo 866 ;;
    *) return 1 ;;
  esac
}

# UTF-8 file $1 to $2 in code page $3, its line ends made $4 (crlf or lf);
# a last line without an end keeps none (the title pages end in their mark).
convert() {
  if ! iconv -f UTF-8 -t "CP$3" "$1" >"$2.iconv"; then
    rm -f "$2.iconv"
    echo "book: $1 has a letter that code page $3 lacks" >&2
    return 1
  fi
  if [ "$4" = crlf ]; then
    perl -pe 's/\r?\n/\r\n/' "$2.iconv" >"$2"
  else
    perl -pe 's/\r\n/\n/' "$2.iconv" >"$2"
  fi
  rm "$2.iconv"
}

for dir in "$SRC"/lang/*/; do
  dir=${dir%/}
  code=$(basename "$dir")
  if ! page=$(code_page "$code"); then
    echo "book: no code page known for the language $code ($dir)" >&2
    exit 1
  fi
  out="$OUT/lang/$code"
  mkdir -p "$out/desc"
  printf '%s\r\n' "$page" >"$out/codepage.txt"
  for name in title.txt message.txt; do
    [ -e "$dir/$name" ] && convert "$dir/$name" "$out/$name" "$page" crlf
  done
  [ -e "$dir/kidsbook.txt" ] && convert "$dir/kidsbook.txt" "$out/kidsbook.txt" "$page" lf
  # The printer list in the language: the English list, line for line (the
  # setup record keeps the chosen line's number), with the words of
  # printer-names.txt (ENGLISH|TRANSLATION) replaced in the names.
  if [ -e "$dir/printer-names.txt" ]; then
    perl -CSD -e '
      my @pairs;
      open(my $w, "<:encoding(UTF-8)", $ARGV[0]) or die "$ARGV[0]: $!";
      while (<$w>) { chomp; next if /^#/ || $_ eq ""; my ($e, $t) = split /\|/, $_, 2; push @pairs, [$e, $t]; }
      open(my $l, "<:raw", $ARGV[1]) or die "$ARGV[1]: $!";
      while (<$l>) { for my $p (@pairs) { my ($e, $t) = @$p; s/\Q$e\E/$t/g; } print; }
    ' "$dir/printer-names.txt" "$SRC/files/printers.txt" >"$out/printers.utf8"
    convert "$out/printers.utf8" "$out/printers.txt" "$page" crlf
    rm "$out/printers.utf8"
    if [ "$(wc -l <"$out/printers.txt")" != "$(wc -l <"$SRC/files/printers.txt")" ]; then
      echo "book: the $code printer list does not have the English list's lines" >&2
      exit 1
    fi
  fi
  for f in "$dir"/desc/*.dsc; do
    [ -e "$f" ] || continue
    convert "$f" "$out/desc/$(basename "$f")" "$page" crlf
    printf '\032' >>"$out/desc/$(basename "$f")"
  done

  # The language's book as the program shows it: the English book with the
  # translated files over it, checked as a whole.
  shown=$(mktemp -d)
  trap 'rm -rf "$shown"' EXIT
  cp -r "$OUT/." "$shown/"
  rm -rf "$shown/lang"
  cp -r "$out/." "$shown/"
  if ! report=$("$TOOL" book check "$shown"); then
    echo "$report" >&2
    echo "book: the $code texts do not fit" >&2
    exit 1
  fi
  rm -rf "$shown"
  trap - EXIT
done
