#pragma once

/// Makes the forms, labels and paint boxes present themselves to assistive technologies: a form
/// as a window named by its title; a label and a paint box with their content as text, read when
/// asked; a label that captions another (its buddy) as the other's label; a paint box with the
/// description its owner gives; a button pressed at once, each press one click. Nothing is
/// announced as it changes, so a tick sends nothing to a screen reader. Call once the Qt
/// application exists.
void InstallAccessibility();
