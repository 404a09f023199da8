# Bash completion for pairnet: the subcommands learn, compile, correct,
# suggest, check and lsp, their options, file names where a file is expected
# and the formats after --format; and the pipe mode -a with the ispell
# options it takes.
# Installed as share/bash-completion/completions/pairnet, where
# bash-completion loads it the first time "pairnet" is completed; it needs
# nothing from bash-completion itself, so `. completion/pairnet.bash` works
# in any bash as well.

_pairnet_files() {
  # Only inside a completion: lets readline add "/" to directories and quote
  # names with blanks.
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$1")
}

# The long name of an option, so that -o and --output count as one.
_pairnet_long() {
  case $1 in
    -o) echo --output ;;
    -n) echo --network ;;
    -p) echo --personal ;;
    -j) echo --jobs ;;
    -f) echo --file ;;
    -q) echo --quiet ;;
    -p) echo --personal ;;
    -h) echo --help ;;
    *) echo "$1" ;;
  esac
}

_pairnet() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # "--format=js": bash splits at "=", so the option stands two words back.
  if [[ $cur == = ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  # The subcommand is the first word that is not an option; after "--"
  # every word is a file (learn) or a word to correct (correct).
  local command='' word i options_end=0
  local -a given=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -z $command ]]; then
      case $word in
        learn | compile | correct | suggest | check | lsp | -a) command=$word ;;
      esac
    elif [[ $word == -- ]]; then
      options_end=1
    elif [[ $word == -* ]]; then
      given+=("$word")
    fi
  done

  if [[ -z $command ]]; then
    mapfile -t COMPREPLY < <(compgen -W 'learn compile correct suggest check lsp -a --help --version' -- "$cur")
    return 0
  fi

  # The pipe mode: ispell's options, a network or personal dictionary file
  # after -d and -p.
  if [[ $command == -a ]]; then
    case $prev in
      -d | -p)
        _pairnet_files "$cur"
        ;;
      --encoding)
        mapfile -t COMPREPLY < <(compgen -W 'utf-8' -- "$cur")
        ;;
      --keyboard)
        mapfile -t COMPREPLY < <(compgen -W 'qwerty qwertz azerty' -- "$cur")
        ;;
      *)
        mapfile -t COMPREPLY < <(compgen -W '-d -p --keyboard= --no-cache --encoding=utf-8 -m -B -C -S' -- "$cur")
        ;;
    esac
    return 0
  fi

  if ((!options_end)); then
    # The value of an option.
    case $command:$prev in
      learn:-o | learn:--output | learn:--frequencies | compile:-n | compile:--network | compile:-o | compile:--output | \
        correct:-n | correct:--network | correct:-f | correct:--file | \
        suggest:-n | suggest:--network | suggest:-f | suggest:--file | \
        check:-n | check:--network | check:-p | check:--personal | \
        lsp:-n | lsp:--network | lsp:-p | lsp:--personal)
        _pairnet_files "$cur"
        return 0
        ;;
      correct:--format | suggest:--format)
        mapfile -t COMPREPLY < <(compgen -W 'tsv json' -- "$cur")
        return 0
        ;;
      check:--format)
        mapfile -t COMPREPLY < <(compgen -W 'text json' -- "$cur")
        return 0
        ;;
      suggest:--keyboard | check:--keyboard | lsp:--keyboard)
        mapfile -t COMPREPLY < <(compgen -W 'qwerty qwertz azerty' -- "$cur")
        return 0
        ;;
      correct:-j | correct:--jobs | suggest:-j | suggest:--jobs | check:-j | check:--jobs)
        local cores
        cores=$(getconf _NPROCESSORS_ONLN 2>/dev/null) || cores=1
        mapfile -t COMPREPLY < <(compgen -W "$(seq 1 "${cores:-1}")" -- "$cur")
        return 0
        ;;
    esac
  fi

  if ((!options_end)) && [[ $cur == -* ]]; then
    local -a candidates
    if [[ $command == learn ]]; then
      candidates=(-o --output --words --frequencies -q --quiet -h --help)
    elif [[ $command == compile ]]; then
      candidates=(-n --network -o --output -h --help)
    elif [[ $command == lsp ]]; then
      candidates=(-n --network -p --personal --keyboard --no-cache -h --help)
    elif [[ $command == suggest ]]; then
      candidates=(-n --network --top --keyboard -j --jobs --no-cache --format -f --file -q --quiet -h --help)
    elif [[ $command == check ]]; then
      # --fix takes its threshold after "=" only: "--fix=0.95".
      candidates=(-n --network -p --personal --keyboard -j --jobs --format --fix --no-cache --no-ignore --hidden --exclude -h --help)
    else
      candidates=(-n --network -j --jobs --no-cache --format --explain --transcript -f --file -q --quiet -h --help)
    fi
    # An option already given is not offered again (-f may come many times);
    # --explain and --transcript exclude each other.
    local offered=() candidate g skip
    for candidate in "${candidates[@]}"; do
      skip=0
      for g in "${given[@]}"; do
        g=$(_pairnet_long "${g%%=*}")
        case $(_pairnet_long "$candidate") in
          --file) ;;
          --explain | --transcript) [[ $g == --explain || $g == --transcript ]] && skip=1 ;;
          "$g") skip=1 ;;
        esac
      done
      ((skip)) || offered+=("$candidate")
    done
    mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
    return 0
  fi

  # Positional arguments: training texts for learn, files and folders for
  # check; for correct and suggest they are the words themselves, which
  # nothing can guess.
  if [[ $command == learn || $command == check ]]; then
    _pairnet_files "$cur"
  fi
  return 0
}

complete -F _pairnet pairnet
