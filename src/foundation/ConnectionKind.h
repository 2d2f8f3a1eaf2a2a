#pragma once

// How the analyzers reach this computer; chosen at log-in, fixed for the main window's life.
enum class ConnectionKind { Wireless = 0, Cable = 1, Lan = 2 };
