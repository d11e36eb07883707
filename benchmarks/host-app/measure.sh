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

# Writes SECONDS of 16-bit stereo noise at 48 kHz to FILE: two independent noises, white and pink, so that the analysis
# sees every position and passes both through unchanged.
make_noise() {
    ffmpeg -nostdin -hide_banner -loglevel error -filter_complex \
        "anoisesrc=d=$1:r=48000:a=0.5:seed=1[left];anoisesrc=d=$1:r=48000:a=0.5:c=pink:seed=2[right];[left][right]amerge=inputs=2" \
        -c:a pcm_s16le "$2"
}

median() {
    sort -g | awk '{ values[NR] = $1 } END { print values[int((NR + 1) / 2)] }'
}

# The median of the numbers on standard input, and their spread: "0.412 (0.405 to 0.431)".
median_and_spread() {
    sort -g | awk '{ values[NR] = $1 } END { printf "%.3f (%.3f to %.3f)", values[int((NR + 1) / 2)], values[1], values[NR] }'
}
