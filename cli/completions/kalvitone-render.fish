# Completion of kalvitone-render's options and their values for fish. The categories and the
# library sounds are asked of the tool itself, so they are the ones it would find.

# Each line the tool prints for a listing option ($argv) as NAME<tab>the rest.
function __kalvitone_render_names
    set -l tool (commandline -opc)[1]
    $tool $argv 2>/dev/null | string replace -r '^(\S+)\s*' '$1\t'
end

set -l c complete -c kalvitone-render
$c -s h -l help -d 'Print a summary of the options and exit'
$c -s v -l version -d 'Print the version and exit'
$c -s o -l output -r -F -d 'Write the sound to FILE (.wav, .flac, .ogg)'
$c -l out-dir -x -a '(__fish_complete_directories)' -d 'Write each document to DIR/NAME.wav'
$c -l format -x -a 'wav flac ogg' -d 'The format of -o and --out-dir'
$c -s j -l jobs -x -d 'Render N documents of --out-dir at once'
$c -l threads -x -d 'Render each sound on up to N threads'
$c -l wave -r -F -d 'Load a table file into the base waveform'
$c -l envelope -r -F -d 'Load a table file into the envelope'
$c -l fm -r -F -d 'Load a table file into the FM curve'
$c -l set -x -d 'Set one setting by its field name: NAME=VALUE'
$c -l print -d 'Print the settings that would be rendered, as JSON'
$c -l print-text -d 'Print the settings that would be rendered, as a sound text'
$c -l analyze -d 'Print the levels of each sound as JSON'
$c -l save -r -F -d 'Save the settings that would be rendered as a sound document'
$c -l play -d 'Play the sound and wait until it has ended'
$c -l loop -d 'Play the sound looping until interrupted'
$c -l generate -x -a '(__kalvitone_render_names --list-categories)' -d 'Start from the sound of a category'
$c -l sound -x -a '(__kalvitone_render_names --list-sounds)' -d 'Start from a library sound'
$c -l seed -x -d 'The seed of --generate, --mutate and --variations'
$c -l mutate -x -d 'Vary the sound by at most PERCENT of each value'
$c -l variations -x -d 'Write N mutations of the sound into --out-dir'
$c -l lock -x -d 'Keep these settings or curves under --mutate, --variations and --generate'
$c -l loudness -x -d 'Bring each sound to this loudness (LUFS)'
$c -l true-peak -x -d 'The true-peak ceiling (dBTP)'
$c -l peak -x -d 'Bring the sample peak to this level (dBFS)'
$c -l same-gain -d 'One gain for every output of the run'
$c -l trim -d 'Cut the quiet ends below DB dBFS (default -60)'
$c -l rate -x -d 'Resample to this rate'
$c -l bits -x -a '8 16 24 32f' -d 'The samples of the file'
$c -l sync -d 'Put each rendered file on the disk before going on'
$c -l vary-pitch -x -d 'Move each variation by up to this many semitones'
$c -l vary-level -x -d 'Give each variation a gain of up to this many dB'
$c -l seamless -d 'Fold a looping sound into a seamless loop'
$c -l loop-points -d 'Mark a looping sound as an endless loop in its file'
$c -s q -l quiet -d 'Show only problems on standard error'
$c -l list-categories -d 'List the categories of --generate'
$c -l list-sounds -d 'List the library sounds of --sound'
