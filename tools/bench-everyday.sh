#!/usr/bin/env bash
# Scores mensurix and GNU units on the table of everyday requests
# (tests/cli/everyday.txt), each request given as a user would give it: to
# mensurix as the words typed, to GNU units as the text before " to " and
# the text after it. A request is right when the tool gives the table's
# result (GNU units within 1e-5 of it: its factors are finer than the
# catalogue's), or refuses where the table refuses; wrong when it gives a
# number where the table refuses, or another number. Where the catalogue
# lacks the unit ("absent"), a refusal is right and so is a number. Run by
# tools/bench.sh, which builds mensurix and installs GNU units.
#   bench-everyday.sh NATIVE_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mensurix=$1/mensurix
table=$root/tests/cli/everyday.txt

# One line a tool and request: "right", "refused" or "wrong".
score() {
    local expected=$1 status=$2 out=$3 gnu=$4
    if [ "$status" -ne 0 ] || [ -z "$out" ]; then
        case $expected in refused | absent) echo right ;; *) echo refused ;; esac
        return
    fi
    case $expected in
        refused) echo wrong ;;
        absent) echo right ;;
        *) if [ "$gnu" = yes ]; then
               awk -v g="$out" -v e="$expected" 'BEGIN {
                   d = g - e; if (d < 0) d = -d; a = e < 0 ? -e : e
                   print (g ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/ && d <= 1e-5 * a + 1e-12) ? "right" : "wrong" }'
           elif [ "$out" = "$expected" ]; then echo right; else echo wrong; fi ;;
    esac
}

declare -A count=()
total=0 wrong_list=""
while IFS=$'\t' read -r request expected; do
    case $request in '#'* | '') continue ;; esac
    total=$((total + 1))
    read -r -a words <<<"$request"
    out=$("$mensurix" -q "${words[@]}" 2>/dev/null) && status=0 || status=$?
    mine=$(score "$expected" "$status" "$out" no)
    # GNU units: the text before " to " and after it, in any case.
    have=$(sed -E 's/ [tT][oO] .*//' <<<"$request")
    want=${request#"$have" }
    want=${want#* }
    out=$(units -t -- "$have" "$want" 2>/dev/null | head -n 1) && status=0 || status=$?
    theirs=$(score "$expected" "$status" "$out" yes)
    count[mensurix,$mine]=$((${count[mensurix,$mine]:-0} + 1))
    count[units,$theirs]=$((${count[units,$theirs]:-0} + 1))
    if [ "$theirs" = wrong ]; then wrong_list+="  GNU units: $request -> $out (table: $expected)"$'\n'; fi
    if [ "$mine" = wrong ]; then wrong_list+="  mensurix: $request -> $out (table: $expected)"$'\n'; fi
done <"$table"

printf '%-12s %14s %9s %7s\n' tool "right" refused wrong
for tool in mensurix units; do
    right=${count[$tool,right]:-0}
    printf '%-12s %5d (%5.1f%%) %9d %7d\n' "$([ $tool = units ] && echo "GNU units" || echo mensurix)" \
        "$right" "$(awk -v r="$right" -v t="$total" 'BEGIN { print 100 * r / t }')" \
        "${count[$tool,refused]:-0}" "${count[$tool,wrong]:-0}"
done
echo "($total everyday requests)"
[ -z "$wrong_list" ] || printf 'Wrong answers:\n%s' "$wrong_list"
