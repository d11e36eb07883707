#!/usr/bin/env bash
# Fails if a document that serves as a reference reads as a diary: its figures are those that hold now, each with how
# it is taken, and what came before them stays in git.
set -euo pipefail
cd "$(dirname "$0")/.."

references=(docs/performance.md)
# Words that tell of an earlier state of the tree rather than of the tree as it is.
diary='the (tree|build) before|an earlier (run|build|count|try|tree)|in [a-z0-9,]+ of those runs|^- New:'

found=$(git grep -niE "$diary" -- "${references[@]}" || true)
[ -z "$found" ] || { printf 'These lines tell history, which git keeps:\n%s\n' "$found" >&2; exit 1; }
