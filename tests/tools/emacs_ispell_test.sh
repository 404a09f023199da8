#!/bin/sh
# Emacs, a real client of the ispell pipe protocol, spell-checks with
# `pairnet -a`: ispell.el checks pairnet's version line, starts it with the
# options it passes to ispell, sends it a buffer line by line and single
# words, and reads pairnet's answers.  Checked in batch mode (emacs -Q, no
# init files):
#   - ispell-buffer on a buffer with misspelled words, taking the first
#     suggestion each time: every misspelled word is offered with its
#     correction among pairnet's suggestions, no known word is offered, and
#     the buffer ends up corrected (so each offset pointed at its word, the
#     words after an "é" included: ispell.el stops on a misaligned offset);
#   - a word named on the buffer's "LocalWords:" line (sent as "@word") is
#     known for the rest of the session;
#   - ispell-word on a single word ("%" and "^word") corrects it;
#   - flyspell-buffer marks exactly the misspelled words.
# Emacs missing is a failure, not a skip: CI installs it (emacs-nox).
# Usage: emacs_ispell_test.sh path/to/pairnet
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
pairnet=$(absolute "$1")

if ! command -v emacs >/dev/null; then
  echo "FAIL: emacs is not installed (Debian package emacs-nox)"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/emacs-ispell-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

printf '%s*\n' the cat sat on mat a dog and café it was there >"$work/Text.txt"
if ! (cd "$work" && "$pairnet" learn -q -o words.net Text.txt 2>learnt); then
  echo "FAIL: pairnet learn did not learn the test network:"
  cat "$work/learnt"
  exit 1
fi

cat >"$work/check.el" <<'EOF'
;; -*- lexical-binding: t -*-
(require 'ispell)
(require 'flyspell)
(setq ispell-program-name (getenv "PAIRNET"))
;; A dictionary entry for pairnet: letters as Emacs knows them, apostrophes
;; and hyphens inside words, the network file as -d, UTF-8 both ways.
(setq ispell-local-dictionary-alist
      `(("pairnet" "[[:alpha:]]" "[^[:alpha:]]" "['’-]" t ("-d" ,(getenv "NETWORK")) nil utf-8)))
(setq ispell-dictionary "pairnet")

(defvar failures 0)
(defun fail (format-string &rest args)
  (setq failures (1+ failures))
  (princ (concat "FAIL: " (apply #'format format-string args) "\n")))

;; ispell.el's choice loop asks the user; here it records what it was
;; offered and takes the first suggestion.
(defvar offered nil)
(advice-add 'ispell-command-loop :override
            (lambda (miss _guess word _start _end)
              (push (cons word miss) offered)
              (car miss)))

(defun check-offers (expected)
  "EXPECTED: (WORD . CORRECTION) in the order ispell.el should offer them."
  (let ((got (reverse offered)))
    (unless (equal (mapcar #'car got) (mapcar #'car expected))
      (fail "offered %S, expected %S" (mapcar #'car got) (mapcar #'car expected)))
    (dolist (e expected)
      (let ((suggestions (cdr (assoc (car e) got))))
        (unless (equal (car suggestions) (cdr e))
          (fail "for %s pairnet's first suggestion was %S, expected %s (all: %S)"
                (car e) (car suggestions) (cdr e) suggestions))))))

(condition-case err
    (progn
      (with-temp-buffer
        (insert "Teh cat sat on teh mat.\n"
                "A café dgo and a cta sat there, zorb.\n"
                "It was Zorb, a dgo.\n"
                "LocalWords: zorb\n")
        (setq offered nil)
        (ispell-buffer)
        (check-offers '(("Teh" . "The") ("teh" . "the") ("dgo" . "dog") ("cta" . "cat") ("dgo" . "dog")))
        (let ((want (concat "The cat sat on the mat.\n"
                            "A café dog and a cat sat there, zorb.\n"
                            "It was Zorb, a dog.\n"
                            "LocalWords: zorb\n")))
          (unless (equal (buffer-string) want)
            (fail "buffer after ispell-buffer:\n%s\nexpected:\n%s" (buffer-string) want))))
      (with-temp-buffer
        (insert "mta")
        (goto-char 2)
        (setq offered nil)
        (ispell-word)
        (check-offers '(("mta" . "mat")))
        (unless (equal (buffer-string) "mat")
          (fail "ispell-word left %S, expected \"mat\"" (buffer-string))))
      (with-temp-buffer
        (insert "The cat sat on teh mat, a café dgo.\n")
        (flyspell-mode 1)
        (flyspell-buffer)
        (let ((marked (sort (mapcar (lambda (o) (buffer-substring (overlay-start o) (overlay-end o)))
                                    (seq-filter #'flyspell-overlay-p (overlays-in (point-min) (point-max))))
                            #'string<)))
          (unless (equal marked '("dgo" "teh"))
            (fail "flyspell marked %S, expected (\"dgo\" \"teh\")" marked)))))
  (error (fail "ispell.el stopped: %s" (error-message-string err))))
(ispell-kill-ispell t)
(kill-emacs (if (= failures 0) 0 1))
EOF

if ! (cd "$work" && HOME=$work PAIRNET=$pairnet NETWORK=$work/words.net \
      emacs --batch -Q -l check.el >"$work/out" 2>"$work/err"); then
  cat "$work/out"
  echo "emacs said:"
  sed 's/^/    /' "$work/err"
  exit 1
fi
echo "Emacs's ispell.el spell-checked a buffer and single words with pairnet's suggestions"
