#!/bin/sh
# Every bad command line is refused the same way: exit code 2, nothing on stdout, and one line
# on stderr that says what is wrong and points to --help. Nothing starts: no game, no window.
# The help and the man page both list the exit codes.
#   bad_command_lines.sh RINGFALL FOLDER MANPAGE
set -u
ringfall="$1"
dir="$2"
manpage="$3"
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir" || exit 1
failures=0
# what stderr must say | the arguments
while IFS='|' read -r said args; do
    [ -z "$said" ] && continue
    # shellcheck disable=SC2086
    "$ringfall" --data-dir "$dir/data" $args >out.txt 2>err.txt
    code=$?
    lines=$(wc -l <err.txt)
    problem=""
    [ "$code" -eq 2 ] || problem="exit code $code"
    [ -s out.txt ] && problem="$problem; printed on stdout: $(head -c 200 out.txt)"
    [ "$lines" -eq 1 ] || problem="$problem; $lines lines on stderr"
    grep -qF -- "$said" err.txt || problem="$problem; stderr does not say '$said'"
    grep -qF -- "(see ringfall --help)" err.txt || problem="$problem; no hint to see ringfall --help"
    [ "$(head -c 300 err.txt | wc -c)" -lt 300 ] || problem="$problem; the line is longer than 300 characters"
    if [ -n "$problem" ]; then
        echo "FAIL ringfall $args: $problem"
        sed 's/^/    stderr: /' err.txt | head -c 600
        failures=$((failures + 1))
    else
        echo "ok   ringfall $args: $(cat err.txt)"
    fi
done <<'TABLE'
unknown option '--bogus'|--bogus
unknown option '-x'|-x --headless
unexpected word 'stray'|stray
unexpected word 'Game'|--demo Game
--seed wants a seed, a whole number from 0 to 18446744073709551615, got 'abc'|--seed abc --headless
--seed wants a seed|--seed -1 --headless
--seed wants a seed|--seed 1.5 --headless
--seed wants a seed|--seed 99999999999999999999 --headless
--frames wants a frame count, a whole number from 0 to 2147483647, got '-3'|--frames -3 --headless
--frames wants a frame count|--frames 10x --headless
--levels wants a level count, a whole number from 0 to 2147483647, got 'x'|--levels x --headless
--levels wants a level count|--levels 99999999999 --demo --headless
--frames wants a value|--headless --frames
--frames wants a frame count, a whole number from 0 to 2147483647, got '--headless'|--frames --headless
--record and --replay cannot be used together|--record a.txt --replay b.txt
--screenshot draws a picture|--headless --screenshot x.png
--size wants WIDTHxHEIGHT in pixels, got '12by3'|--size 12by3 --headless
--size wants WIDTHxHEIGHT in pixels, got '0x5'|--size 0x5 --headless
--scene knows only 'Game', got 'Nowhere'|--scene Nowhere --headless
--pilot knows autopilot, person and novice, got 'robot'|--pilot robot --demo --headless
--give-up wants a failure count, a whole number from 0 to 2147483647, got 'x'|--give-up x --demo --headless
--give-up cannot be used with --record or --replay|--give-up 3 --record a.txt --demo --headless
no sample named 'no-such-sample'|--sample no-such-sample
TABLE
for code in 0 1 2; do
    "$ringfall" --help | grep -q "^  $code  " || { echo "FAIL --help does not list exit code $code"; failures=$((failures + 1)); }
    sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$manpage" | grep -q "^\.B $code\$" ||
        { echo "FAIL $manpage does not list exit code $code"; failures=$((failures + 1)); }
done
[ -e a.txt ] && { echo "FAIL a refused --record still wrote its log"; failures=$((failures + 1)); }
echo "$failures problems"
[ "$failures" -eq 0 ] && echo "every bad command line refused"
[ "$failures" -eq 0 ]
