#!/usr/bin/env bash
# Checks the relative links of README.md, CONTRIBUTING.md and docs/*.md: each named file must
# exist, and a #anchor must be the slug of a heading of its page, as GitHub makes them. Prints
# every broken link (file:line: target: why) and fails when there is one.
#   tests/docs/check_links.sh [SOURCE_DIR]
set -euo pipefail
export LC_ALL=C
cd "${1:-$(dirname "$0")/../..}"

# The anchors of a page's headings: lower case, everything but letters, digits, spaces, '-' and
# '_' dropped, spaces made '-'; a repeated one gets -1, -2, ... Fenced code is not a heading.
heading_slugs() {
    awk '
        /^[ \t]*```/ { fenced = !fenced; next }
        fenced || !/^#+ / { next }
        {
            text = tolower($0)
            sub(/^#+ +/, "", text)
            sub(/ +#* *$/, "", text)
            gsub(/[^a-z0-9 _-]/, "", text)
            gsub(/ /, "-", text)
            slug = text
            if (seen[text]++) slug = text "-" (seen[text] - 1)
            print slug
        }' "$1"
}

# "LINE TARGET" for each inline link or image outside fenced code, in order.
page_links() {
    awk '
        /^[ \t]*```/ { fenced = !fenced; next }
        fenced { next }
        {
            line = $0
            while (match(line, /\]\([^)]*\)/)) {
                target = substr(line, RSTART + 2, RLENGTH - 3)
                sub(/ +"[^"]*"$/, "", target)
                print NR " " target
                line = substr(line, RSTART + RLENGTH)
            }
        }' "$1"
}

pages=(README.md CONTRIBUTING.md docs/*.md)
broken=0
checked=0
for page in "${pages[@]}"; do
    [[ -f $page ]] || { echo "$page: missing"; broken=$((broken + 1)); continue; }
    while read -r line target; do
        [[ $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue # http:, https:, mailto: ...
        checked=$((checked + 1))
        path=${target%%#*}
        anchor=
        [[ $target == *#* ]] && anchor=${target#*#}
        if [[ -z $path ]]; then
            file=$page
        else
            file=$(dirname "$page")/$path
        fi
        if [[ ! -e $file ]]; then
            echo "$page:$line: $target: no file $file"
            broken=$((broken + 1))
        elif [[ -n $anchor ]] && ! heading_slugs "$file" | grep -qxF -- "$anchor"; then
            echo "$page:$line: $target: no heading with the anchor #$anchor in $file"
            broken=$((broken + 1))
        fi
    done < <(page_links "$page")
done

if ((broken > 0)); then
    echo "$broken broken of $checked relative links"
    exit 1
fi
echo "all $checked relative links lead somewhere"
