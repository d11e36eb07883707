#!/usr/bin/env bash
# ./run.sh without a display, and with one that cannot be opened, plays the file once on a virtual display and saves a
# picture of the editor in the current folder; it speaks of a picture only once the picture is saved.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A tenth of a second of stereo silence: 16-bit samples at 48 kHz.
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
long() { word $(($1 & 65535)); word $(($1 >> 16)); }
frames=4800
bytes=$((frames * 4))
{
    printf RIFF; long $((36 + bytes)); printf WAVEfmt; printf ' '; long 16; word 1; word 2; long 48000; long 192000
    word 4; word 16; printf data; long $bytes; head -c $bytes /dev/zero
} > quiet.wav

check() {
    local display=$1 message=$2
    rm -f orbalyn.png
    if ! HOME=$work DISPLAY=$display "$root/run.sh" quiet.wav 2> errors.txt > output.txt; then
        cat errors.txt >&2
        echo "run.sh failed with DISPLAY='$display'" >&2
        return 1
    fi
    grep -qF "$message, so the audio plays once on a virtual display." errors.txt ||
        { cat errors.txt >&2; echo "no word of the virtual display with DISPLAY='$display'" >&2; return 1; }
    grep -qF "Saved a picture of the editor as orbalyn.png." errors.txt ||
        { cat errors.txt >&2; echo "no word of the saved picture with DISPLAY='$display'" >&2; return 1; }
    [ "$(head -c 4 orbalyn.png | od -An -tx1 | tr -d ' ')" = 89504e47 ] ||
        { echo "no PNG picture with DISPLAY='$display'" >&2; return 1; }
}

check "" "There is no display"
check ":4321" "The display :4321 cannot be opened"

# A picture that will not be taken is not promised; a picture named as the options allow is taken.
rm -f orbalyn.png
if HOME=$work DISPLAY= "$root/run.sh" missing.wav > output.txt 2> errors.txt; then
    echo "run.sh played a missing file" >&2
    exit 1
fi
! grep -qi "picture\|orbalyn.png" output.txt errors.txt ||
    { cat output.txt errors.txt >&2; echo "a picture was promised for a missing file" >&2; exit 1; }
HOME=$work DISPLAY= "$root/run.sh" quiet.wav --snapshot=named.png > output.txt 2> errors.txt ||
    { cat errors.txt >&2; echo "run.sh refused --snapshot=named.png" >&2; exit 1; }
grep -qF "Saved a picture of the editor as named.png." errors.txt && [ ! -e orbalyn.png ] ||
    { cat output.txt errors.txt >&2; echo "--snapshot=named.png was not the picture" >&2; exit 1; }

# A listing lists and ends, with nothing played and no picture; standard output holds the listing alone.
rm -f orbalyn.png
HOME=$work DISPLAY= "$root/run.sh" --set Gain=3 --controls > output.txt 2> errors.txt ||
    { cat errors.txt >&2; echo "run.sh --controls failed" >&2; exit 1; }
grep -q "^Gain = 3.0 dB (takes " output.txt && ! grep -qv " by default)$" output.txt && [ ! -e orbalyn.png ] ||
    { cat output.txt errors.txt >&2; echo "run.sh --controls did more than list" >&2; exit 1; }
