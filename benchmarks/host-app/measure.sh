# What the host program's benchmarks share; sourced, with `work` naming a scratch folder.

# Prints the processor seconds (the shell's count of its children, to the millisecond) and the largest resident set in
# KiB of the command.
measure() {
    (
        /usr/bin/time -f '%M' -o "$work/memory" "$@" >/dev/null 2>"$work/errors" || {
            cat "$work/errors" >&2
            exit 1
        }
        times >"$work/times"
    )
    tail -1 "$work/times" | awk -v memory="$(cat "$work/memory")" '{
        split($1, user, /[ms]/)
        split($2, kernel, /[ms]/)
        printf "%.3f %d\n", user[1] * 60 + user[2] + kernel[1] * 60 + kernel[2], memory
    }'
}

median() {
    sort -g | awk '{ values[NR] = $1 } END { print values[int((NR + 1) / 2)] }'
}

# The median of the numbers on standard input, and their spread: "0.412 (0.405 to 0.431)".
median_and_spread() {
    sort -g | awk '{ values[NR] = $1 } END { printf "%.3f (%.3f to %.3f)", values[int((NR + 1) / 2)], values[1], values[NR] }'
}
