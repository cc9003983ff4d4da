#pragma once

/// Keeps two notes on a clip in a swap file and reads them back. False when any step fails.
bool keepClipNotes();
