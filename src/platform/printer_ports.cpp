// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_ports.h"

#include "platform/internal/platform_state.h"

using namespace platform_detail;

namespace {
// One refused byte marks the whole job as failed; later successes do not clear the mark, only
// PrinterJobFinished does.
void Send(uint8_t port, uint8_t value) {
  ++state.workCount;
  if (!H().PrinterByte(port, value)) State().printerFailed = true;
}
}  // namespace

// Printer 0 is LPT1 and every other number goes to LPT2; the serial ports below are chosen the
// same way.
void BiosPrinterSend(uint16_t printer, uint8_t value) { Send(printer == 0 ? kPortLpt1 : kPortLpt2, value); }
void BiosSerialSend(uint16_t port, uint8_t value) { Send(port == 0 ? kPortCom1 : kPortCom2, value); }
void DosPrinterOutput(uint8_t value) { Send(kPortPrn, value); }

void AnnouncePrintPart(uint8_t port, PrintPartKind kind, const char* printerName, const char* title,
                       PrintPictureArea area) {
  PrintPartNotice notice;
  notice.port = port;
  notice.kind = kind == PrintPartKind::kPicture  ? PrintPartNotice::Kind::kPicture
                : kind == PrintPartKind::kBanner ? PrintPartNotice::Kind::kBanner
                                                 : PrintPartNotice::Kind::kText;
  // A null name or title is passed on as empty text.
  notice.printerName = printerName ? printerName : "";
  notice.title = title ? title : "";
  notice.pictureX = area.x;
  notice.pictureY = area.y;
  notice.pictureWidth = area.width;
  notice.pictureHeight = area.height;
  H().PrinterJobPart(M(), notice);
}

bool PrinterJobFinished(int profileNumber) {
  // The host is asked first, because && would skip its call if an earlier failure were tested
  // before it.
  const bool delivered = H().PrinterJobFinished(profileNumber) && !State().printerFailed;
  // Cleared so that the next job starts without this one's failure.
  State().printerFailed = false;
  return delivered;
}

bool PrinterFailed() { return State().printerFailed; }
