#!/usr/bin/env bash
# The program as a command, with no display and no platform set: `--check`
# prints a line a file and ends with 0 or 1, `--help` and `--version` as every
# command has them, and the man page names every option the help names.
# Usage: command_line.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 source=$2
fail() { echo "command line: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Nothing of a window system: a program that touched one would fail here.
run() { env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 "$program" "$@"; }

printf '2 vrcholy\r\n0 0 0\r\n1 1 1\r\n1 hrana\r\n1 2\r\n0 sten\r\n' > good.txt
printf '2\r\n0 0 0\r\n1 1 1\r\n1\r\n1 3\r\n' > bad.txt
printf '2\r\n0 0 0\r\n1 1' > short.txt
truncate -s 17M big.txt

status=0; out=$(run --check good.txt short.txt) || status=$?
[ "$status" = 0 ] || fail "good files: exit status $status"
expected='good.txt: v pořádku: 2 vrcholy, 1 hrana, 0 stěn
short.txt: v pořádku: 2 vrcholy, 0 hran, 0 stěn
short.txt:3:4: varování: soubor končí uprostřed vrcholů'
[ "$out" = "$expected" ] || fail "good files: $out"

status=0; out=$(run --check good.txt bad.txt missing.txt big.txt "$work") || status=$?
[ "$status" = 1 ] || fail "bad files: exit status $status"
expected="good.txt: v pořádku: 2 vrcholy, 1 hrana, 0 stěn
bad.txt:5:3: vrchol 3 je mimo rozsah 1 až 2
missing.txt: soubor neexistuje
big.txt: soubor je větší než 16 MiB, nečte se
$work: není obyčejný soubor, ale složka"
[ "$out" = "$expected" ] || fail "bad files: $out"

# Chain files, told by their first word, in the same lines.
printf 'retezec rovina\r\nposun 1 2\r\nvypnuto otoceni-stred 30\r\nzrcadleni-x\r\n' > chain.txt
printf 'retezec prostor\nposun 1 2 3\notoceni-primka 30 0 0 0 0 0 0\n' > badchain.txt
status=0; out=$(run --check chain.txt badchain.txt good.txt) || status=$?
[ "$status" = 1 ] || fail "chain files: exit status $status"
expected='chain.txt: v pořádku: řetězec roviny, 3 činitelé
badchain.txt:3:25: směr přímky má nulovou délku
good.txt: v pořádku: 2 vrcholy, 1 hrana, 0 stěn'
[ "$out" = "$expected" ] || fail "chain files: $out"

# Task files, told by their first key.
printf '# cvičení\nplocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení\nzadani: Otočte.\nstart: 0 0; 4 0; 4 2\nretezec: otoceni-stred 90\n' > task.uloha
printf 'plocha: rovina\ndruh: najdi-transformaci\nnazev: N\nzadani: Z\nstart: 0 0; 4 0; 4 2\ncil: 1 1; 5 1\n' > badtask.uloha
status=0; out=$(run --check task.uloha badtask.uloha) || status=$?
[ "$status" = 1 ] || fail "task files: exit status $status"
expected='task.uloha: v pořádku: úloha roviny „Otočení“, najdi-transformaci
badtask.uloha:6:6: cíl má jiný počet vrcholů (2) než výchozí útvar (3)'
[ "$out" = "$expected" ] || fail "task files: $out"

# The class's results: a line a result file, the share right, the files that do not read.
mkdir results
digest=$(printf 'x' | sha256sum | cut -c1-64)
printf 'vysledek 1\nplocha: rovina\nstudent: Eva\nnazev: Otočení\notisk: %s\npokus: 2026-12-21T09:30:00Z | opačný úhel | Opačně.\npokus: 2026-12-21T09:32:05Z | správně | Správně.\nvysledek: spravne\n' "$digest" > results/eva.vysledek
printf 'vysledek 1\nplocha: rovina\nstudent: Ad\033[2Jam\n' > results/adam.vysledek
status=0; out=$(run --vysledky results) || status=$?
[ "$status" = 1 ] || fail "--vysledky: exit status $status"
expected='Eva | Otočení | — | správně | pokusů 2 | 2:05 | Správně.
„Otočení“: správně 1 z 1 (100 %)
Nečitelných souborů výsledků: 1
adam.vysledek:3:12: jméno studenta obsahuje řídicí znak nebo „|“'
[ "$out" = "$expected" ] || fail "--vysledky: $out"
status=0; out=$(run --check results/eva.vysledek results/adam.vysledek) || status=$?
[ "$status" = 1 ] || fail "--check of results: exit status $status"
expected='results/eva.vysledek: v pořádku: výsledek „Eva“, úloha „Otočení“, správně
results/adam.vysledek:3:12: jméno studenta obsahuje řídicí znak nebo „|“'
[ "$out" = "$expected" ] || fail "--check of results: $out"
rm results/adam.vysledek
status=0; out=$(run --vysledky results --csv) || status=$?
[ "$status" = 0 ] || fail "--vysledky --csv: exit status $status"
[ "$out" = "$(printf 'student,uloha,varianta,spravne,pokusy,doba_s,posledni_vysvetleni,jina_uloha,soubor\r\nEva,Otočení,,ano,2,125,Správně.,ne,eva.vysledek\r')" ] || fail "--vysledky --csv: $out"
# A class of 10,000: every result listed once, in the order of the students' names.
mkdir many
for i in $(seq 10000); do
    printf 'vysledek 1\nplocha: rovina\nstudent: Student %05d\nnazev: Úloha %d\notisk: %s\npokus: 2026-12-21T09:30:00Z | správně | Správně.\nvysledek: spravne\n' \
        "$i" $((i % 10)) "$digest" > "many/s$i.vysledek"
done
status=0; out=$(run --vysledky many) || status=$?
[ "$status" = 0 ] || fail "--vysledky of 10,000: exit status $status"
[ "$(grep -c ' | správně | pokusů 1 | 0:00 | Správně.$' <<<"$out")" = 10000 ] || fail "--vysledky of 10,000: $(head -3 <<<"$out")"
[ "$(head -1 <<<"$out" | cut -d' ' -f1-2)" = "Student 00001" ] && [ "$(sed -n 10000p <<<"$out" | cut -d' ' -f1-2)" = "Student 10000" ] ||
    fail "--vysledky of 10,000: not in the students' order"
grep -qF '„Úloha 0“: správně 1000 z 1000 (100 %)' <<<"$out" || fail "--vysledky of 10,000: no share"
status=0; run --vysledky nikde >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--vysledky of no folder: exit status $status"

# A file that lies about its size, read no further than the limit; names that are
# not valid UTF-8 still name their files, and a name's control characters are
# written as \xNN, never sent to the terminal.
ln -s /proc/self/pagemap pagemap.txt
latin2=$(printf 'kv\xe1dr.txt')
escape=$(printf 'esc\033[31m.txt')
cp good.txt "$latin2"
cp good.txt "$escape"
status=0; out=$(timeout 60 env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 "$program" --check pagemap.txt "$latin2" "$escape") || status=$?
[ "$status" = 1 ] || fail "lying and odd names: exit status $status"
expected='pagemap.txt: soubor je větší než 16 MiB, nečte se
kv\xe1dr.txt: v pořádku: 2 vrcholy, 1 hrana, 0 stěn
esc\x1b[31m.txt: v pořádku: 2 vrcholy, 1 hrana, 0 stěn'
[ "$out" = "$expected" ] || fail "lying and odd names: $out"

status=0; run --check >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "--check without a file: exit status $status"

help=$(run --help) || fail "--help failed"
grep -q -- '--check' <<<"$help" || fail "--help does not name --check"
[ "$(run --version)" = "zerkavo 1.0" ] || fail "--version: $(run --version)"

# Every line of the help in Czech, in any locale: Qt's texts too.
for lang in C.UTF-8 cs_CZ.UTF-8 de_DE.UTF-8 en_US.UTF-8; do
    help_in=$(env -i PATH="$PATH" HOME="$work" LANG=$lang LC_ALL=$lang "$program" --help-all) || fail "--help-all failed ($lang)"
    for line in 'Použití: ' 'Volby:' 'Argumenty:' 'Vypíše tuto nápovědu k volbám.' 'Vypíše verzi programu.'; do
        grep -qF -- "$line" <<<"$help_in" || fail "--help ($lang) lacks \"$line\": $help_in"
    done
    english=$(grep -E 'Usage|Options|Arguments|Displays|options\]|Activates|debugger' <<<"$help_in" || true)
    [ -z "$english" ] || fail "--help ($lang) in English: $english"
    status=0; wrong=$(env -i PATH="$PATH" HOME="$work" LANG=$lang LC_ALL=$lang "$program" --check --nic 2>&1) || status=$?
    [ "$status" != 0 ] && grep -qF 'Neznámá volba „nic“.' <<<"$wrong" || fail "an unknown option ($lang): $wrong"
done

# The man page says the same: every option of the help is in it.
page=$source/packaging/zerkavo.1
for option in $(grep -oE -- '--[a-z-]+' <<<"$help" | sort -u); do
    grep -qF -- "${option//-/\\-}" "$page" || fail "the man page does not name $option"
done
if command -v groff >/dev/null; then
    warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1) || fail "the man page does not format"
    [ -z "$warnings" ] || fail "the man page: $warnings"
fi
echo "command line: passed"
