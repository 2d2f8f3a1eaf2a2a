#pragma once
// Precompiled for every target: the Qt modules nearly every translation unit pulls in.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <QtNetwork>
