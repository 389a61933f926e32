#!/usr/bin/env bash
# The folders are the layers, and includes point down only:
#   src/model  includes no window, no application and no Qt header beyond Qt Core;
#   src/ui     includes no application;
#   a common   folder includes no workspace (plane, space) of its layer or another;
#   src/material (the module of SVG export and printing) includes its interface only.
# Usage: layers_check.sh SOURCE_DIR
set -euo pipefail
cd "$1/src"
status=0
forbid() { # message folder pattern
    local hits
    hits=$(grep -rnE "$3" "$2" --include='*.h' --include='*.cpp' || true)
    if [ -n "$hits" ]; then
        echo "layers: $1:" >&2
        echo "$hits" >&2
        status=1
    fi
}
forbid "the model includes a window or the application" model '#include "(ui|app)/'
forbid "the model includes Qt beyond Qt Core" model '#include <Q(Widget|Painter|Pen|Brush|Color|Image|Pixmap|Font|Screen|GuiApplication|Application|Action|Menu)|#include <Qt(Gui|Widgets)/'
forbid "the windows include the application" ui '#include "app/'
forbid "a common folder includes a workspace" model/common '#include "(model|ui)/(plane|space)/'
forbid "a common folder includes a workspace" ui/common '#include "(model|ui)/(plane|space)/'
forbid "the plane includes the space" model/plane '#include "(model|ui)/space/'
forbid "the plane includes the space" ui/plane '#include "(model|ui)/space/'
forbid "the space includes the plane" model/space '#include "(model|ui)/plane/'
forbid "the space includes the plane" ui/space '#include "(model|ui)/plane/'
forbid "the material module includes more than its interface" material '#include "(model|app|ui/(plane|space))/|#include "ui/common/([^m]|m[^a])'
[ $status -eq 0 ] && echo "layers: passed"
exit $status
