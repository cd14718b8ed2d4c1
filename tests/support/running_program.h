#pragma once
// The whole program as a user starts it, its dialogs recorded and its start-up fetch and timed
// refresh stopped, so that a test makes every request itself. For tests that link
// skyglass_app; a test that needs its settings or a server first derives from a struct holding
// them and then from this one, so that they exist before the program starts.

#include "app/form1.h"
#include "app/skyglass_app.h"
#include "context/app_context.h"
#include "platform/dialogs.h"

#include <QTimer>

struct RunningProgram {
    platform::RecordingDialogs rec;
    platform::ScopedDialogs guard{&rec};
    app::SkyglassApp sg;
    app::TForm1* f = nullptr;

    RunningProgram()
    {
        sg.start();
        f = sg.Form1();
        f->timer_startup->stop();
        f->Timer1->stop();
    }
    context::AppContext& ctx() { return sg.context(); }
};
