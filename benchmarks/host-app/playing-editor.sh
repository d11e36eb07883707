#!/usr/bin/env bash
# One playing editor, against other builds of the host and against a floor program, in turns, under one virtual
# display: each subject plays (or replays) for SETTLE + MEASURED seconds, and is measured over the last MEASURED of them.
# For each round and subject it prints the processor time of the whole process in per cent of a core (/proc/PID/stat,
# which counts the threads that ended too), the wake-ups a second of all its threads (the switches of context, voluntary
# and not, from /proc/PID/task/*/status), the voluntary ones alone, which the load does not add to, and the wake-ups
# and the processor time of each thread that wakes (/proc/PID/task/*/schedstat), as "NAME=WAKES/CORE". The order of the subjects turns round by
# round. The X server's own work is not counted.
#
# Usage: benchmarks/host-app/playing-editor.sh [--rounds N] [--input tone|demonstration|FILE] [--floor "COMMAND"]
#        HOST...
# A floor is a command line that draws the editor's paints on its own and ends by itself; "@" in it stands for the
# number of seconds it is to run.
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=5
input=tone
floor=
settle=${SETTLE:-6}
measured=${MEASURED:-20}
while [[ $# -gt 0 && $1 == --* ]]; do
    case $1 in
    --rounds) rounds=$2 ;;
    --input) input=$2 ;;
    --floor) floor=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
hosts=("$@")
[[ ${#hosts[@]} -gt 0 ]] || hosts=(build/release/orbalyn-host)

work=$(mktemp -d)
server=
trap '[[ -z $server ]] || kill "$server"; rm -rf "$work"' EXIT

# A steady sine of 440 Hz, 0.9 of full scale on the left and 0.35 on the right, whose curve changes in small pieces.
files=()
case $input in
tone)
    sox -n -r 48000 -b 16 "$work/tone.wav" synth 10 sine 440 channels 2 remix 1v0.9 2v0.35
    files=("$work/tone.wav")
    ;;
demonstration) ;;
*) files=("$input") ;;
esac

Xvfb -displayfd 3 -screen 0 1920x1200x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
while [[ ! -s $work/display ]]; do sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
export NO_AT_BRIDGE=1

# The processor ticks of the process and the switches of each thread: the main one as "main", the others by name and
# number.
snapshot() {
    local pid=$1 task name
    awk '{ print "cpu", $14 + $15 }' "/proc/$pid/stat"
    for task in /proc/"$pid"/task/*; do
        name=main
        [[ ${task##*/} == "$pid" ]] || name=$(tr ' ' '_' <"$task/comm" 2>/dev/null)-${task##*/}
        awk -v name="$name" -v ran="$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)" \
            '/ctxt_switches/ { sum += $2 } /^voluntary_ctxt_switches/ { own = $2 }
             END { print "thread", name, sum, own, ran + 0 }' "$task/status" 2>/dev/null || true
    done
}

run_subject() {
    local label=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$settle"
    snapshot "$pid" >"$work/before"
    local start=$EPOCHREALTIME
    sleep "$measured"
    snapshot "$pid" >"$work/after"
    local end=$EPOCHREALTIME
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v label="$label" -v seconds="$(echo "$end - $start" | bc -l)" -v hz="$(getconf CLK_TCK)" '
        FNR == NR { if ($1 == "cpu") cpu0 = $2; else { before[$2] += $3; ownBefore[$2] += $4; ranBefore[$2] += $5 } next }
        $1 == "cpu" { cpu1 = $2; next }
        { after[$2] += $3; ownAfter[$2] += $4; ranAfter[$2] += $5 }
        END {
            total = 0; own = 0; line = ""
            for (name in after) { wakes = (after[name] - before[name]) / seconds; total += wakes
                own += (ownAfter[name] - ownBefore[name]) / seconds
                ran = 100 * (ranAfter[name] - ranBefore[name]) / 1e9 / seconds
                if (wakes >= 0.5) line = line sprintf(" %s=%.1f/%.3f%%", name, wakes, ran) }
            printf "%s core=%.3f%% wakeups=%.1f voluntary=%.1f%s\n", label, 100 * (cpu1 - cpu0) / hz / seconds, total,
                own, line
        }' "$work/before" "$work/after" | tee -a "$work/results"
}

subjects=()
for index in "${!hosts[@]}"; do subjects+=("host$index"); done
[[ -z $floor ]] || subjects+=(floor)
for ((round = 0; round < rounds; ++round)); do
    order=("${subjects[@]}")
    if ((round % 2 == 1)); then
        order=()
        for ((index = ${#subjects[@]} - 1; index >= 0; --index)); do order+=("${subjects[index]}"); done
    fi
    for subject in "${order[@]}"; do
        if [[ $subject == floor ]]; then
            # shellcheck disable=SC2086
            run_subject "round=$round floor" ${floor//@/$((settle + measured + 2))}
        else
            host=${hosts[${subject#host}]}
            run_subject "round=$round $subject=$host" "$host" "${files[@]}"
        fi
    done
done

# Medians with the lowest and the highest: of each subject's figures, and of each round's ratios of every host's
# processor time over the floor's and over the first host's.
awk '
    function field(name,   i) { for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) return substr($i, length(name) + 2) + 0 }
    function summary(list,   values, count, i, j, swap) {
        count = split(list, values, " ")
        for (i = 1; i <= count; ++i) for (j = i + 1; j <= count; ++j) if (values[j] + 0 < values[i] + 0) {
            swap = values[i]; values[i] = values[j]; values[j] = swap }
        return sprintf("%.2f (%.2f to %.2f)", values[int((count + 1) / 2)], values[1], values[count])
    }
    {
        split($1, round, "="); split($2, subject, "=")
        core[subject[1]] = core[subject[1]] " " field("core"); wakes[subject[1]] = wakes[subject[1]] " " field("wakeups")
        own[subject[1]] = own[subject[1]] " " field("voluntary"); main[subject[1]] = main[subject[1]] " " field("main")
        inRound[round[2], subject[1]] = field("core"); rounds[round[2]] = 1; subjects[subject[1]] = 1
    }
    END {
        for (name in subjects) {
            printf "%s: core %s %%, wake-ups %s a second, voluntary %s, main thread %s\n", name, summary(core[name]),
                summary(wakes[name]), summary(own[name]), summary(main[name])
            overFloor = ""; overFirst = ""
            for (r in rounds) {
                if ((r, "floor") in inRound) overFloor = overFloor " " inRound[r, name] / inRound[r, "floor"]
                if ((r, "host0") in inRound) overFirst = overFirst " " inRound[r, name] / inRound[r, "host0"]
            }
            if (name != "floor" && overFloor != "") printf "%s over the floor: %s\n", name, summary(overFloor)
            if (name != "host0" && name != "floor") printf "%s over host0: %s\n", name, summary(overFirst)
        }
    }' "$work/results"
