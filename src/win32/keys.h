#pragma once

#include <windows.h>

#include "form_core/form.h"

/// The form's key for a virtual-key code; Other for the keys it does not know.
Key KeyOfVirtualKey(WPARAM virtualKey);

/// The modifiers held now, as the form's bits.
unsigned HeldModifiers();
