// qiv/htmlsupport.h
//
// HTML: THtmlProducer fills templates whose <#tags> an event handler replaces,
// and the helpers for URL coding, HTML entities and the text of a page.
//
// This header includes every public header of the unit.
#pragma once

#include "qiv/htmlsupport/html_entities.h"
#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/htmlsupport/html_producer.h"
#include "qiv/htmlsupport/html_text.h"
#include "qiv/htmlsupport/unit_lifecycle.h"
#include "qiv/htmlsupport/url_helpers.h"
