#!/usr/bin/env bash
# Fails where a comment says in prose which thread may make a call: the tags of docs/architecture.md say it, at the
# head of the call's comment or of its class's. Prose that says where listeners, callbacks or timers run may stay.
set -euo pipefail
cd "$(dirname "$0")/.."

rules=(
    'one thread at a time'
    '\b(any|every) thread (may|can) (read|set|call|use|post|change|write)'
    '\bmay be (called|used|read|set) (on|from) (any|the [[:alnum:]'"'"'-]+) thread'
    '\bcallable (on|from) any thread'
    '\b(is|are) for any thread'
    '\bfor any thread\b'
    '\b[Cc]alled (only )?(on|from) the [[:alnum:]'"'"'-]+ thread'
    '\b[Cc]all (it|them) (only )?(on|from) the\b'
    '[,.;:/] *[Ff]or the (user-interface|UI|main|audio|model|GUI) thread'
    '\b[Ff]it for the audio thread'
    '[.;] +(Any|Main|Audio|Model|UI|User-interface) thread[.,;]'
    '\b(Main|UI|User-interface|[Aa]udio) thread only'
    '\b[Uu]sed? (it )?only on\b'
    '\b[Ff]or use on the [^.]*thread only'
    '\bNot on the audio thread'
    '[.;] +The thread that [[:alpha:] ]+\.'
    '\bthread unless (stated|said)'
    '\b(operations|an operation) (are|is) for\b'
    '\bbelongs? to (one|the calling) thread'
    '\b[Uu]se it on the thread'
    '\b(an|every) operation (is|may be) (for|called)'
)
# A comment or a sentence that begins with the thread, as in "/// Any thread, one at a time."
pattern="//.*($(IFS='|'; echo "${rules[*]}"))|//+ *(Any|Main|Audio|Model|UI|User-interface) thread[.,;]"

found=$(git grep -nE "$pattern" -- '*.h' '*.cpp' ':!tests/' ':!benchmarks/' || true)
[ -z "$found" ] || { printf 'These comments say a thread rule in prose, where a tag says it:\n%s\n' "$found" >&2; exit 1; }
