#!/usr/bin/env bash
# Fails when a layer's objects call a function that only a layer above it (or beside it) defines.
# Each argument is one layer: "NAME|LAYERS BELOW IT|object;object;...". Includes alone cannot show
# this: the layers are linked into one library, where an upward call links as well as any.
set -euo pipefail

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
declare -A below
names=()
for spec in "$@"; do
    IFS='|' read -r name under objects <<<"$spec"
    IFS=';' read -r -a files <<<"$objects"
    names+=("$name")
    below[$name]=" $under "
    nm --defined-only -g "${files[@]}" | awk 'NF == 3 { print $3 }' | sort -u >"$work/$name.defined"
    nm -u "${files[@]}" | awk '$1 == "U" { print $2 }' | sort -u >"$work/$name.used"
done

status=0
for name in "${names[@]}"; do
    allowed="$work/$name.defined"
    for other in "${names[@]}"; do
        [[ "${below[$name]}" == *" $other "* ]] && allowed="$allowed $work/$other.defined"
    done
    # shellcheck disable=SC2086
    sort -u $allowed | comm -23 "$work/$name.used" - >"$work/$name.unexplained"
    for other in "${names[@]}"; do
        [ "$other" = "$name" ] && continue
        while read -r symbol; do
            echo "layer $name calls upward into $other: $(c++filt <<<"$symbol")"
            status=1
        done < <(comm -12 "$work/$name.unexplained" "$work/$other.defined")
    done
done
[ "$status" -eq 0 ] && echo "layers checked: ${names[*]}"
exit $status
