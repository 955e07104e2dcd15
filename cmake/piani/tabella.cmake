# The table of floors, the one the build checks every #include of the tree against
# (regole.cmake says how; docs/layers.md shows it, and the suite compares the two).
#
# A folder includes its own headers, and the public headers of the folders it builds on, on the
# floors below, and of what those build on; never from its own floor or above. The tests may
# include the internal headers of the libraries they test too (INTERNI). A header not listed as
# public is internal: only its own folder, and the tests, include it.

piano(numerica 1 PUBBLICI bit.h errori.h esteso.h interi128.h numerica.h trigonometria.h)
piano(canvas 1 PUBBLICI canvas.h quadro.h)

piano(vector 2 SU numerica canvas PUBBLICI funzvett.h pixel.h vettore.h)
piano(raster 2 SU numerica canvas PUBBLICI canvas_pixel.h)
piano(testo 2 SU numerica PUBBLICI citazione.h conversione.h decimali.h direzione.h testo.h)

piano(simulation 3 SU vector
      PUBBLICI corpo.h costanti.h figure.h muro.h orologio.h palla.h scatola.h)

piano(disegno 4 SU simulation vector canvas numerica PUBBLICI scena.h)

piano(finestra 5 SU disegno simulation testo
      PUBBLICI campi.h colori_sistema.h dimensione_carattere.h faccia.h finestra.h pannello.h
               progetto.h taglio.h testi.h)

# The faces. The Qt face's public headers are what the measuring build and the benchmarks
# drive of it.
piano(ui 6 SU finestra raster
      PUBBLICI carattere.h controllo_progettato.h immagine.h misure.h)
piano(web 6 SU finestra raster)
# What the suites, the benchmarks and the fuzzers share: compiled for the browser's test page
# too, so below no face.
piano(prove_comuni 6 SU finestra raster
      PUBBLICI canvas_muto.h impronta.h sistema_predefinito.h)

# The programs around the code.
piano(tests 7 SU ui prove_comuni INTERNI)
piano(bench 7 SU ui prove_comuni)
piano(misure 7 SU ui)
piano(fuzz 7 SU prove_comuni)
