#!/usr/bin/env bash
# Synthesises the game's sounds with sox into data/Sounds/: short effects as 22 kHz mono WAV, the two
# music loops as Ogg Vorbis. Pitches are written as semitones from A4 (sox's "%N": %3 is C5).
# Usage: tools/art/sounds.sh [OUT_DIR]   (default data/Sounds; run from anywhere)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-data/Sounds}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

R=22050
fx() { # fx NAME SOX-ARGS...: one effect from nothing
    local name=$1
    shift
    sox -R -q -n -r $R -c 1 -b 16 "$tmp/$name.raw.wav" "$@"
    sox -R -q "$tmp/$name.raw.wav" "$out/$name.wav" norm -3
}
tone() { # tone FILE DUR TYPE PITCH [EFFECTS...]: one note
    local file=$1 dur=$2 type=$3 pitch=$4
    shift 4
    sox -R -q -n -r $R -c 1 -b 16 "$file" synth "$dur" "$type" "$pitch" "$@"
}
seq_notes() { # seq_notes NAME DUR TYPE PITCH...: notes one after another ("-" is a rest)
    local name=$1 dur=$2 type=$3 i=0 files=()
    shift 3
    for p in "$@"; do
        local f="$tmp/$name.$i.wav"
        if [ "$p" = "-" ]; then
            sox -R -q -n -r $R -c 1 -b 16 "$f" trim 0 "$dur"
        else
            tone "$f" "$dur" "$type" "%$p" fade 0.005 "$dur" "$(awk "BEGIN{print $dur*0.7}")"
        fi
        files+=("$f")
        i=$((i + 1))
    done
    sox -R -q "${files[@]}" "$tmp/$name.wav"
}
finish() { # finish NAME TAIL [EFFECTS...]: the sequence in $tmp with TAIL seconds for the effects to ring
    local name=$1 tail=$2 length
    shift 2
    length=$(soxi -D "$tmp/$name.wav")
    sox -R -q "$tmp/$name.wav" "$out/$name.wav" pad 0 "$tail" "$@" \
        fade 0 "$(awk "BEGIN{print $length+$tail}")" "$tail" norm -3
}

# --- interface and board --------------------------------------------------------------------
fx sfx_ButtonClick synth 0.07 sine 1100-700 fade q 0.002 0.07 0.06
fx sfx-pick-item synth 0.1 sine 420-880 fade q 0.004 0.1 0.07 vol 0.8
fx sfx-drop-item synth 0.14 sine 320-140 synth 0.14 pinknoise amod 3 fade q 0.002 0.14 0.12 lowpass 1800
fx sfx-time-tick synth 0.04 square 1800 vol 0.5 fade q 0.001 0.04 0.035 lowpass 4000
fx sfx-spin-wheel-tick synth 0.03 sine 2400 fade q 0.001 0.03 0.028

# A match chime, one step higher for each combo.
for n in 1 2 3 4 5; do
    base=$((n * 2))
    seq_notes "sfx-combo-$n" 0.09 pluck $((base)) $((base + 4)) $((base + 7)) $((base + 12))
    finish "sfx-combo-$n" 0.25 reverb 30 50 60
done

# --- stars, rewards, chests ------------------------------------------------------------------
seq_notes sfx-star-collect 0.12 sine 22 27
finish sfx-star-collect 0.2 echo 0.8 0.7 60 0.3
seq_notes sfx-star-get 0.1 pluck 15 19 22 27
finish sfx-star-get 0.3 reverb 40
seq_notes sfx-reward 0.08 pluck 3 7 10 15 19 22
finish sfx-reward 0.4 reverb 50
seq_notes sfx-spin-reward 0.11 square 3 7 10 15 15
finish sfx-spin-reward 0.3 lowpass 2500 reverb 40
seq_notes sfx-chest-progress 0.07 sine 3 5 7 10
finish sfx-chest-progress 0.05
fx sfx-chest-open synth 0.5 brownnoise synth 0.5 sine amod 30-10 fade q 0.01 0.5 0.3 lowpass 900
seq_notes sfx-chest-sparkle 0.06 pluck 15 19 22 27 31
sox -R -q "$out/sfx-chest-open.wav" "$tmp/sfx-chest-sparkle.wav" "$tmp/chest.wav"
sox -R -q "$tmp/chest.wav" "$out/sfx-chest-open.wav" reverb 40 norm -3

# --- boosters --------------------------------------------------------------------------------
fx sfx-strike synth 0.35 whitenoise fade q 0.005 0.35 0.3 sinc 800-6000 synth 0.35 sine amod 8 vol 0.9
seq_notes sfx-freeze-notes 0.07 sine 31 27 24 19 15 12
sox -R -q "$tmp/sfx-freeze-notes.wav" "$out/sfx-freeze.wav" tremolo 18 60 echo 0.8 0.8 90 0.4 reverb 60 norm -3
fx sfx-earthquake synth 1.2 brownnoise tremolo 9 80 lowpass 300 fade q 0.05 1.2 0.5
seq_notes sfx-transformation 0.05 sine 3 7 10 15 19 22 27 31 34 39
finish sfx-transformation 0.3 echo 0.8 0.8 70 0.35 reverb 50

# --- level end -------------------------------------------------------------------------------
seq_notes sfx-win 0.13 pluck 3 7 10 15 - 10 15
finish sfx-win 0.5 reverb 50
seq_notes sfx-lose 0.26 triangle 10 9 8 7
finish sfx-lose 0.3 tremolo 6 30 reverb 30
seq_notes sfx-trumpet 0.16 sawtooth -2 3 7 10
finish sfx-trumpet 0.4 lowpass 2200 overdrive 4 reverb 40 vol 0.8

# --- spin wheel ------------------------------------------------------------------------------
fx sfx-Spin-Wheel synth 0.5 pinknoise sinc 400-3000 fade q 0.05 0.5 0.35 synth 0.5 sine amod 6-20
# The spinning wheel: ticks that slow down over 3 s.
files=()
i=0
for gap in 0.06 0.06 0.06 0.07 0.07 0.08 0.08 0.09 0.1 0.11 0.12 0.13 0.15 0.17 0.19 0.21 0.24 0.27 0.3 0.34; do
    tone "$tmp/wheel.$i.wav" 0.025 sine 2200 fade q 0.001 0.025 0.022 pad 0 "$gap"
    files+=("$tmp/wheel.$i.wav")
    i=$((i + 1))
done
sox -R -q "${files[@]}" "$out/sfx-spinning-wheel.wav" norm -3

# --- music loops -----------------------------------------------------------------------------
# Eight bars at 120 beats a minute (16 s): chords C Am F G, twice. A plucked bass on each beat, a
# soft held chord, arpeggios in eighths, a simple tune on top, a light kick on beats 1 and 3 and a
# tick on the off-beats. Every track lasts exactly the loop's length, so the loop joins without a
# seam.
pattern() { # pattern NAME DUR SAMPLE STEP...: the sample on each "x" step, silence on "-"
    local name=$1 dur=$2 sample=$3 i=0 files=()
    shift 3
    sox -R -q "$sample" "$tmp/$name.hit.wav" pad 0 "$dur" trim 0 "$dur"
    sox -R -q -n -r $R -c 1 -b 16 "$tmp/$name.rest.wav" trim 0 "$dur"
    for step in "$@"; do
        if [ "$step" = x ]; then files+=("$tmp/$name.hit.wav"); else files+=("$tmp/$name.rest.wav"); fi
    done
    sox -R -q "${files[@]}" "$tmp/$name.wav"
}
music() { # music NAME TEMPO-SCALE BASS-TYPE TUNE-TYPE
    local name=$1 scale=$2 bass_type=$3 tune_type=$4
    local beat eighth bar
    beat=$(awk "BEGIN{print 0.5*$scale}")
    eighth=$(awk "BEGIN{print 0.25*$scale}")
    bar=$(awk "BEGIN{print 2*$scale}")
    local roots=(-21 -24 -28 -26 -21 -24 -28 -26)                # C3 A2 F2 G2
    local arps=("-9 -5 -2 -5" "-12 -9 -5 -9" "-16 -12 -9 -12" "-14 -10 -7 -10")  # C4 E G, A3 C E, F3 A C, G3 B D
    local pads1=(-9 -12 -16 -14) pads2=(-5 -9 -12 -10) pads3=(-2 -5 -9 -7)
    local bass=() arp=() p1=() p2=() p3=() steps=()
    for b in 0 1 2 3 4 5 6 7; do
        local r=${roots[$b]}
        bass+=("$r" "$((r + 12))" "$r" "$((r + 7))")
        local a=(${arps[$((b % 4))]})
        arp+=("${a[@]}" "${a[@]}")
        p1+=("${pads1[$((b % 4))]}")
        p2+=("${pads2[$((b % 4))]}")
        p3+=("${pads3[$((b % 4))]}")
        steps+=(x - x -)
    done
    # The tune: two phrases of four bars, in eighths ("-" rests).
    local tune=(3 - 0 3 5 - 3 0   0 - -2 0 3 - 0 -   -4 - -2 0 -2 - -4 -7   -5 - -2 - 2 - - -
                3 - 5 7 10 - 7 3   0 - 3 5 7 - 3 -   5 - 3 0 -2 - 0 3   2 - -2 - -5 - - -)
    seq_notes "$name.bass" "$beat" "$bass_type" "${bass[@]}"
    seq_notes "$name.arp" "$eighth" pluck "${arp[@]}"
    seq_notes "$name.tune" "$eighth" "$tune_type" "${tune[@]}"
    seq_notes "$name.p1" "$bar" triangle "${p1[@]}"
    seq_notes "$name.p2" "$bar" triangle "${p2[@]}"
    seq_notes "$name.p3" "$bar" triangle "${p3[@]}"
    local ticks=()
    for _ in $(seq 32); do ticks+=(- 28); done
    seq_notes "$name.tick" "$eighth" sine "${ticks[@]}"
    sox -R -q -n -r $R -c 1 -b 16 "$tmp/kick.wav" synth 0.16 sine 130-45 fade q 0.002 0.16 0.12
    pattern "$name.kick" "$beat" "$tmp/kick.wav" "${steps[@]}"
    sox -R -q "$tmp/$name.bass.wav" "$tmp/$name.b.wav" lowpass 700 vol 0.8
    sox -R -q "$tmp/$name.arp.wav" "$tmp/$name.a.wav" lowpass 4000 vol 0.3
    sox -R -q "$tmp/$name.tune.wav" "$tmp/$name.t.wav" lowpass 3500 vol 0.5
    sox -R -q -m "$tmp/$name.p1.wav" "$tmp/$name.p2.wav" "$tmp/$name.p3.wav" "$tmp/$name.p.wav" lowpass 1200 \
        tremolo 4 20 vol 0.35
    sox -R -q "$tmp/$name.tick.wav" "$tmp/$name.k.wav" highpass 3000 vol 0.06
    sox -R -q "$tmp/$name.kick.wav" "$tmp/$name.d.wav" vol 0.7
    sox -R -q -m "$tmp/$name.b.wav" "$tmp/$name.a.wav" "$tmp/$name.t.wav" "$tmp/$name.p.wav" "$tmp/$name.k.wav" \
        "$tmp/$name.d.wav" -C 2 "$out/$name.ogg" lowpass 7000 norm -4
}
music bgm-gamePlay 1 pluck triangle
music bgm-summer-beach 1.0625 triangle pluck

echo "sounds in $out: $(ls "$out" | wc -l) files"
