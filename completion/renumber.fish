# fish completion of renumber: its options. --undo goes with -n and -v, not
# with -a; --history goes with none of them. Installed into
# share/fish/vendor_completions.d.
complete -c renumber -f
complete -c renumber -s n -l dry-run -n 'not __fish_seen_argument -l history' -d 'Show every planned rename, rename nothing'
complete -c renumber -s a -l auto -n 'not __fish_seen_argument -l undo -l und -l un -l u -l history' -d 'Find MODE1 and every count in the folder'
complete -c renumber -s v -l verbose -n 'not __fish_seen_argument -l history' -d "Show the flat set's renames too"
complete -c renumber -l undo -n 'not __fish_seen_argument -s a -l auto -l aut -l au -l a -l history' -d 'Take back the latest run in this folder'
complete -c renumber -l history -n 'not __fish_seen_argument -s n -l dry-run -s a -l auto -l aut -l au -l a -s v -l verbose -l undo -l und -l un -l u' -d 'Show the recorded runs of this folder'
complete -c renumber -s h -l help -d 'Show the help and exit'
complete -c renumber -l version -d 'Show the version and exit'
