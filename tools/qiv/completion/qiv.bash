# bash completion for qiv. Everything it offers is read from the tool's own
# help, so it follows the installed version: the subcommands from
# `qiv --help`, a subcommand's options from `qiv SUB --help`. An option
# written there with a FILE, OUT, PICTURE or DIR value completes a file (or
# directory) name; one with another value (N, TEXT, ...) completes nothing;
# every other word completes a file name.

# The subcommands listed under "Commands:" in `qiv --help`.
_qiv_commands() {
  "$1" --help 2>/dev/null | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }'
}

# The options that `qiv SUB --help` names before its example: words
# beginning with "-" or "--" at the start of a line or after a blank, "[",
# "|", "/" or ",".
_qiv_options() {
  "$1" "$2" --help 2>/dev/null | sed '/^Example/,$d' |
    grep -oE -- '(^|[][ ,/|])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]*//' | sort -u
}

# The value word that `qiv SUB --help` writes after option $3 ("--xml OUT"
# gives OUT); empty when the option takes no value.
_qiv_option_value() {
  "$1" "$2" --help 2>/dev/null |
    grep -oE -- "(^|[][ ,/|])$3 [A-Z][A-Z_]*" | head -n 1 | sed -E 's/.* //'
}

_qiv() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local qiv=${COMP_WORDS[0]}
  COMPREPLY=()
  if [ "$COMP_CWORD" -eq 1 ]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_qiv_commands "$qiv") --help --version" -- "$cur")
    return
  fi
  local sub=${COMP_WORDS[1]} i
  # After "--" every word is an operand.
  local options_ended=0
  for ((i = 2; i < COMP_CWORD; i++)); do
    [ "${COMP_WORDS[i]}" = "--" ] && options_ended=1
  done
  if [ $options_ended = 0 ] && [ "$COMP_CWORD" -gt 2 ]; then
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ $prev == -* ]]; then
      case $(_qiv_option_value "$qiv" "$sub" "$prev") in
        "") ;;
        DIR)
          compopt -o filenames 2>/dev/null
          mapfile -t COMPREPLY < <(compgen -d -- "$cur")
          return
          ;;
        FILE | OUT | PICTURE)
          compopt -o filenames 2>/dev/null
          mapfile -t COMPREPLY < <(compgen -f -- "$cur")
          return
          ;;
        *) return ;;
      esac
    fi
  fi
  if [ $options_ended = 0 ] && [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_qiv_options "$qiv" "$sub") --help" -- "$cur")
    return
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _qiv qiv
