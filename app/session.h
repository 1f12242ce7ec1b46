// The program's state above the game core and the front end, owned by one record: what the
// recorder, the replay player, watching, practice and the replays page keep between ticks, and
// Quadrelon.ini's lines as read. The one reset and the one close of a run go through here.
#pragma once

#include "app/daily.h"
#include "app/demo.h"
#include "app/hint.h"
#include "app/lesson.h"
#include "app/practice.h"
#include "app/race.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_viewer.h"
#include "app/replays_page.h"
#include "config/ini_file.h"

#include <memory>
#include <span>

struct TSession {
    TRecorder recorder;
    TReplayPlayer player;
    std::unique_ptr<TViewer> viewer; // while a replay is watched
    TOutside outside;                // what watching hides, brought back when it ends
    TPractice practice;
    TReplaysPage replays_page;
    TLesson lesson;    // while LEARN TO PLAY runs
    TIniRead ini_file; // its lines are kept for the rewrite at close
    TDemo demo;
    THint hint;
    std::unique_ptr<TRace> race; // while a game races the best one
    TDaily daily;
};

extern TSession session;

// A process-wide record of the headless program and how the one reset brings it back.
struct TProcessRecord {
    const char* name;
    void (*reset)();
};
// Every process-wide record, in the order the one reset walks them. A record added anywhere in the
// logic's layers belongs here or among the connected ones (a test finds every one).
std::span<const TProcessRecord> process_records();
// The records a reset leaves as they are: where the files are, the sound device, the window's size,
// where message boxes go.
std::span<const char* const> connected_records();

// The one reset of the whole headless program: watching ends first (it gives back the keyboard's
// source of before), then every record of process_records() becomes as at program start: a
// recording under way is dropped unsaved. Where keys, pads and sounds come from stays connected.
void reset_session();

// The one close of a run, for the window's close button, the end signals and quadrelon-sim's
// "EXIT": watching ends (the player's own state is what is kept), a pending name entry is finished
// and its high score saved, a game under way is saved as an unfinished replay, a practice game's
// recorded settings give way to the player's own, and both settings files are written.
void close_session();
