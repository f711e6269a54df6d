#!/usr/bin/env bash
# Writes the seed corpus of both fuzz targets into fuzz/corpus/. An input starts with three
# bytes for each of the eleven game files (name's case or absence, record count, cut), then the
# journal's byte (with 64 added, a fault's two bytes after it: kill or fail and its error, then
# the call less one), a blob's length and the blob, a patch count and the patches; with 128
# added to the journal's byte, the extras: the names files, nextturn.hst and the turn files
# (which of them, then a cut), the second game (1 for one, the files it leaves out, its
# patches), apply's input (its form, kind and count, the first record, for the raw form a
# length and the text, a count of edits and their four bytes each: fuzz/game_scene.cpp and
# apply_input.h); then the keys (full screen) or the command lines (arguments split by NUL,
# commands by a line end).
# Inputs that found a fault are kept beside these as finding_*.
set -euo pipefail
cd "$(dirname "$0")/corpus"
mkdir -p full_screen command_line

# Three bytes for each of the eleven game files; FILES names the first ones, the rest plain.
files_bytes=33
# seed DIR NAME FILES JOURNAL SCRIPT: FILES and JOURNAL are printf formats, empty for plain.
seed() {
  {
    { printf -- "$3"; head -c "$files_bytes" /dev/zero; } | head -c "$files_bytes"
    if [[ -n $4 ]]; then printf -- "$4"; else printf '\0\0\0'; fi
    printf -- "$5"
  } > "$1/$2"
}
esc='\033'
f=full_screen
seed $f planet_mines "" "" "11\rMI5\r ${esc}${esc}${esc}"
seed $f planet_friendly_code "" "" "11\rFLab\r ${esc}${esc}${esc}"
seed $f planet_temperature "" "" "12\rPT30\r ${esc}${esc}${esc}"
seed $f ship_fields "" "" "21\rFU40000300\r ST106 AM5\r ${esc}${esc}${esc}"
seed $f starbase_storage "" "" "31\rH057\r O10300 ${esc}${esc}${esc}"
seed $f race_list "" "" "4B20106 ${esc}${esc}${esc}"
seed $f special_menu "" "" "5130\r 20 3500\r${esc}7\r ${esc}4 ${esc}${esc}"
seed $f planet_past_end "" "" "14\r"
seed $f engines_missing '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\003\0\0\0\0\0\0\0\0' "" "21\r"
seed $f journal_kept "" '\002\0\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f journal_torn "" '\003\014field\t2\tpdat\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f journal_hand_edited "" '\004\004\0609\120A\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f journal_off "" '\001\0\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f journal_directory "" '\005\0\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f names_in_upper_case '\001\0\0\001\0\0\001\0\0\001\0\0\001\0\0\001\0\0\001\0\0\001\0\0' \
  '\012\0\0' "11\rMI5\r 21\r${esc}4A${esc}${esc}"
seed $f all_planets '\0\005\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' "" "5150\r 20 ${esc}${esc}"
seed $f planets_cut_short '\0\0\062\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' "" "13\r"
seed $f old_report "" '\060\0\0' "54 ${esc}${esc}"
seed $f odd_values "" '\0\0\002\0\123\0\310\001\057\0\033' "11\r${esc}21\r${esc}${esc}"
# The planet file's flush failing (EIO), then a change killed at its second field's write.
seed $f fault_flush_fails "" '\102\002\003\0\0' "11\rMI5\r ${esc}${esc}${esc}"
seed $f fault_killed "" '\102\001\003\0\0' "11\rFLab\r ${esc}${esc}${esc}"

c=command_line
seed $c show_each "" "" 'show\0planet\0001\nshow\0ship\0002\0--json\nshow\0starbase\0003\nshow\0racelist\0B'
seed $c set_and_undo "" "" 'set\0planet\0001\0MI\00042\0FL\0ab\nundo\nundo'
seed $c set_ship "" "" 'set\0ship\0002\0FU\00032768\nset\0ship\0002\0FU\00032767\0ST\000106'
seed $c set_starbase "" "" 'set\0starbase\0001\0H05\0007\0O10\000300\nundo\0001'
seed $c set_race_list "" "" 'set\0racelist\0B\00020\000106\nundo'
seed $c set_all_planets '\0\005\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' "" \
  'set\0planet\0all\0PT\00030\nset\0planet\0all\0NR\0003\nundo'
seed $c report "" '\060\0\0' 'report'
seed $c past_end "" "" 'set\0planet\0004\0MI\0001\nshow\0ship\000500'
seed $c snapshot_restored "" "" \
  'snapshot\0kept\nset\0ship\0001\0warp\0003\nsnapshots\0--json\ndiff\0--turn\0kept\nrestore\0kept\nundo'
seed $c journal_kept "" '\002\0\0' 'undo\nset\0planet\0001\0MI\0007\nundo\0001\nundo\0002'
# The kept journal's raw bytes (pdata.hst's leading word) taken back, then put back by a
# restore; each rehearsed first and told by log.
seed $c raw_bytes_restored "" '\002\0\0' \
  'snapshot\0kept\nundo\0--dry-run\nundo\nlog\0001\nrestore\0kept\0--dry-run\nrestore\0kept\nlog\0--json\nundo'
seed $c journal_torn "" '\003\014field\t2\tpdat\0' 'set\0planet\0001\0MI\0007\nundo'
seed $c journal_hand_edited "" '\004\004\0609\120A\0' 'set\0planet\0001\0MI\0007'
seed $c journal_off "" '\001\0\0' 'set\0planet\0001\0MI\0007\nundo'
# Planet 1's mines 5 before the run; put back by change 2, then change 1 undone out of turn.
seed $c undo_out_of_turn_put_back "" '\0\0\002\0\011\0\005\0\012\0\0' \
  'set\0planet\0001\0MI\0007\nset\0planet\0001\0MI\0005\nundo\0001'
# The game file's write failing (a full device), the flush of an undo's write failing, and an
# undo of two fields killed at its first write.
seed $c fault_write_fails "" '\102\000\002\0\0' 'set\0planet\0001\0MI\00042\nundo'
seed $c fault_undo_flush_fails "" '\102\002\010\0\0' 'set\0planet\0001\0MI\00042\nundo\nundo'
seed $c fault_undo_killed "" '\102\001\007\0\0' 'set\0planet\0001\0MI\00042\0DE\0007\nundo'
seed $c usage "" "" '--help\n--version\nset\0planet\0001\0MI\nshow\0planet\0000\nset\0ship\0all\0FU\0001'
# Every mode past show, set and undo. Extras: no names files, no second game, then apply's
# input: show's JSON of ships 1 and 2 (41), its CSV (43), planet 1's raw CSV (5), the raw form
# (7), each with its edits (a number changed, the text cut short, a line given twice).
# Each gives a format for seed's printf.
extras() { echo "\\200\\0\\0$1"; }
no_names='\0\0'
raw() { printf -- '\\007\\0\\%03o%s\\0' "${#1}" "$1"; }
seed $c apply_json "" "$(extras "$no_names\0\051\0\001\0\050\115\0")" 'apply\0changes\nundo'
seed $c apply_csv_standard_input "" "$(extras "$no_names\0\053\0\001\0\060\144\0")" \
  'apply\nlog\0-n\0001\0--json\nundo'
seed $c apply_csv_raw_rehearsed "" "$(extras "$no_names\0\005\0\0")" \
  'apply\0-\0--dry-run\napply\0changes\0--strict'
seed $c apply_json_cut_short "" "$(extras "$no_names\0\051\0\001\003\144\0\0")" 'apply\0changes'
seed $c apply_csv_line_twice "" "$(extras "$no_names\0\053\0\001\003\120\0\001")" 'apply'
seed $c apply_json_key_twice "" "$(extras "$no_names\0")$(raw '{"kind":"ship","number":1,"FU":5,"FU":7}')" \
  'apply\nundo'
seed $c apply_csv_column_twice "" "$(extras "$no_names\0")$(raw $'number,FU,FU\r\n1,100,200\r\n')" \
  'apply\nundo'
seed $c new_ship "" "" 'new\0ship\0--owner\0003\0--hull\0002\0--x\00010\0--y\00020\nshow\0ship\0003\nundo'
# xyplan.dat present, for --at.
seed $c new_ship_at_planet "" "$(extras '\001\0\0\0')" \
  'new\0ship\0--owner\0005\0--hull\0004\0--at\0007\0FU\00050\nundo'
seed $c new_starbase "" "" 'new\0starbase\0003\0DE\00050\nnew\0starbase\0003\nundo'
seed $c delete_a_towed_ship "" "" 'delete\0ship\0001\nshow\0ship\0002\nundo'
seed $c new_minefield "" "" \
  'delete\0minefield\0002\nnew\0minefield\0--owner\0007\0--x\0001000\0--y\0001000\0--units\000400\0--web\nshow\0minefield\0002\nundo\nundo'
seed $c delete_where "" "" \
  'delete\0starbase\0all\0--where\0RA>2\0--dry-run\ndelete\0starbase\0all\nundo'
seed $c handover "" "" 'handover\0001\0003\0--dry-run\nhandover\0001\0000\nundo'
seed $c check "" "" 'check\ncheck\0--json\0--where\0RA=2'
# A second game with ship.hst's byte 8 patched, then one without ship.hst.
seed $c diff_second_game "" "$(extras '\0\0\001\0\001\001\010\0\011\0')" \
  'diff\0other\0--exit-code\ndiff\0other\0.\0--json\ndiff\0.\0other\0--csv\0--fields\0FU,warp'
seed $c diff_file_missing "" "$(extras '\0\0\001\002\0\0')" 'diff\0other\0--exit-code'
# A second game without torpspec.dat: diff stops part way, and the change after it is made in
# the first game all the same.
seed $c diff_specification_missing_beside "" "$(extras '\0\0\001\200\0\0')" \
  'diff\0.\0other\nset\0planet\0001\0MI\0007\nundo'
# Every names file.
seed $c map "" "$(extras '\047\0\0\0')" 'map\nmap\0-o\0map.svg\0--no-names\nmap\0--where\0RA=3'
# The names a change writes: race.nm's, planet.nm's (a planet's name key too) and gen.hst's
# players, each undone; then the three cut short by 12 bytes, which leaves race 11 out and
# every player whole.
names_written='set\0race\0003\0long_name\0The Third\0adjective\0Thirdish\nset\0planetname\0007\0name\0Home\nset\0planet\0002\0name\0Second\nset\0player\0004\0password\0secret\0playing\0000\nset\0player\0003\0password\0none\nshow\0player\0all\0--json\nundo\nundo\nundo'
seed $c names_written "" "$(extras '\046\0\0\0')" "$names_written"
seed $c names_cut_short "" "$(extras '\056\014\0\0')" \
  'set\0race\00011\0short_name\0X\nset\0race\00010\0short_name\0X\nset\0player\00011\0playing\0000\nset\0player\00010\0password\0ab\nundo'
seed $c log_each "" '\002\0\0' 'log\nlog\0001\nlog\0-n\0001\0--json\nlog\0009'
# nextturn.hst and the turn files: race 3's turn is in, race 2's made on the turn before. A
# change of race 3's planet 2 warns, and under --strict is refused; race 2's planet 1 passes;
# the undo, the handover and the delete of race 3's records warn, the last two refused first.
seed $c turns_in "" "$(extras '\300\0\0\0')" \
  'set\0planet\0002\0MI\0007\nset\0planet\0002\0MI\0008\0--strict\nset\0planet\0001\0MI\0007\0--strict\nundo\0001\nhandover\0003\0005\0--strict\nhandover\0003\0005\ndelete\0ship\0002\0--strict\ndelete\0ship\0002'
