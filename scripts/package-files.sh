# The files an installed program consists of, below the prefix (/usr in the package):
# sourced by scripts/check-package.sh, which looks for them in the package, and by
# scripts/check-install.sh, which looks for them in what `cmake --install` made.
orv_id=example.kestroduziz.Orv
# The command, a link to the program.
orv_command=games/orv
# The program, its modules and what it reads beside itself, then the menu entry, the
# metainfo, the copyright file and the changelog.
orv_program_dir=libexec/orv
orv_files=("$orv_program_dir/orv" "$orv_program_dir/liborv_audio.so" "$orv_program_dir/liborv_charts.so"
           "$orv_program_dir/sdeck.rcc" "$orv_program_dir/orvtips.dat"
           "share/applications/$orv_id.desktop" "share/metainfo/$orv_id.metainfo.xml"
           share/doc/orv/copyright share/doc/orv/changelog.gz)
# The theme icons, one per size.
orv_icon_sizes=(16 22 24 32 48 64 128 256)
orv_icon() { echo "share/icons/hicolor/$1x$1/apps/$orv_id.png"; }
